// A drive's directory beside a directory outside it, with symbolic links planted between
// them: for the tests that a drive holds against links.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/support/temp_drive.h"

namespace kxtest {

// A link to plant: where below the drive's directory, and what it says, "{drive}" and
// "{out}" standing for the absolute directories.
struct planted_link {
    const char* at;
    const char* text;
};

class walled_drive {
public:
    walled_drive()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "kxwall.XXXXXX").string();
        if (!mkdtemp(templ.data()))
            std::abort();
        base_ = templ;
        for (const char* dir : {"drive/KX", "drive/REAL", "out/dir"})
            std::filesystem::create_directories(base_ + "/" + dir);
        // A text file of an administrator's, as a link could make an editor overwrite it.
        std::string text;
        for (int line = 0; text.size() < 3300; ++line)
            text += "line " + std::to_string(line) + " of a file that is none of the suite's\n";
        text.resize(3300);
        write_file(outside("victim.txt"), text);
        write_file(outside("dir/KXSHARES.SYS"), "not a record file\n");
    }
    ~walled_drive()
    {
        std::error_code ec;
        std::filesystem::remove_all(base_, ec);
    }
    walled_drive(const walled_drive&) = delete;
    walled_drive& operator=(const walled_drive&) = delete;

    std::string drive() const { return base_ + "/drive"; }
    std::string out() const { return base_ + "/out"; }
    std::string host(const std::string& below) const { return drive() + "/" + below; }
    std::string outside(const std::string& below) const { return out() + "/" + below; }

    // A link's text with the directories put in.
    std::string text_of(const std::string& text) const
    {
        std::string s = text;
        for (auto [mark, dir] : {std::pair<std::string, std::string>{"{drive}", drive()}, {"{out}", out()}})
            for (std::size_t at; (at = s.find(mark)) != std::string::npos;)
                s.replace(at, mark.size(), dir);
        return s;
    }
    void plant(const std::vector<planted_link>& links) const
    {
        for (const planted_link& l : links) {
            std::filesystem::path at = host(l.at);
            std::filesystem::create_directories(at.parent_path());
            std::filesystem::create_symlink(text_of(l.text), at);
        }
    }

    // All that lies outside the drive, names and bytes (a link as its text), in a fixed
    // order: the same before and after means nothing outside was touched.
    std::string outside_state() const
    {
        std::vector<std::string> entries;
        for (const auto& e : std::filesystem::recursive_directory_iterator(base_)) {
            std::string path = e.path().string();
            if (path.compare(0, drive().size(), drive()) == 0 &&
                (path.size() == drive().size() || path[drive().size()] == '/'))
                continue;
            std::string entry = path.substr(base_.size());
            if (e.is_symlink())
                entry += " -> " + std::filesystem::read_symlink(e.path()).string();
            else if (e.is_regular_file())
                entry += ": " + read_file(path);
            entries.push_back(entry);
        }
        std::sort(entries.begin(), entries.end());
        std::string all;
        for (const std::string& e : entries)
            all += e + "\n";
        return all;
    }

private:
    std::string base_;
};

}  // namespace kxtest
