// What the tests of kxctl export and apply share: a machine's files as a map of names
// to bytes and times, and the schema check of a document.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace kxtest {

struct file_state {
    std::string bytes;
    long long mtime_ns = 0;
    bool operator==(const file_state&) const = default;
};

// Every file below root by its relative path.
inline std::map<std::string, file_state> tree_of(const std::string& root)
{
    std::map<std::string, file_state> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (!e.is_regular_file())
            continue;
        struct stat st {};
        stat(e.path().c_str(), &st);
        out[std::filesystem::relative(e.path(), root).string()] = {
            read_file(e.path().string()), static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return out;
}

inline std::map<std::string, std::string> bytes_of(const std::map<std::string, file_state>& tree)
{
    std::map<std::string, std::string> out;
    for (const auto& [name, f] : tree)
        out[name] = f.bytes;
    return out;
}

// "" when the document at path is valid by the shipped schema, else the validator's words.
inline std::string schema_errors(const std::string& document_path)
{
    run_result r = run_at("/usr/bin/python3",
                          {"-c",
                           "import json, sys, jsonschema\n"
                           "schema = json.load(open(sys.argv[1]))\n"
                           "jsonschema.Draft202012Validator.check_schema(schema)\n"
                           "jsonschema.validate(json.load(open(sys.argv[2])), schema,\n"
                           "                    cls=jsonschema.Draft202012Validator)\n",
                           KX_SOURCE_DIR "/kxctl/machine.schema.json", document_path});
    return r.exit_code == 0 ? "" : "exit " + std::to_string(r.exit_code) + ": " + r.err + r.out;
}

}  // namespace kxtest
