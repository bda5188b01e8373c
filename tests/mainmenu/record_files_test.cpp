// KXCFG1's record files on a temporary drive: the files it makes, the order and the
// conditions it opens them in, the DOS errors that end it, and the directory path it
// makes for the users' file.
#include "mainmenu/record_files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "config/params.h"
#include "frame/startup.h"
#include "platform/dos_drive.h"
#include "platform/fault.h"
#include "records/password.h"
#include "tests/support/child.h"
#include "tests/mainmenu/kxcfg1_state.h"
#include "tests/support/sparse_file.h"
#include "tests/support/temp_drive.h"

namespace {

using mainmenu::record_layout;

using kxtest::header_with;

class RecordFiles : public ::testing::Test {
protected:
    void SetUp() override { kxtest::kxcfg1_state_start(drive); }
    void TearDown() override { mainmenu::record_files_close(); }

    kxtest::temp_drive drive;
};

TEST_F(RecordFiles, MissingFilesAreMadeWithTheDefaultPasswordOnly)
{
    for (int type : {mainmenu::type_shares, mainmenu::type_users, mainmenu::type_uses}) {
        const char* name = record_layout(type).name;
        int handle = mainmenu::record_file_open(type, "C:\\KX   ", name);
        ASSERT_GE(handle, 0) << name;
        EXPECT_EQ(kxtest::read_file(drive.host(std::string("KX/") + name)), header_with(type, records::password_default))
            << name;
        // The buffer holds record 0 as read back.
        EXPECT_EQ(std::memcmp(mainmenu::record_files[type - 1].record, header_with(type, records::password_default).data(),
                              static_cast<std::size_t>(record_layout(type).length)),
                  0);
        close(handle);
    }
}

// A crash while a missing file is made leaves no file or the whole record 0, never an
// empty file that no password opens; the next start cleans up and makes it.
TEST_F(RecordFiles, DyingWhileAFileIsMadeLeavesItWholeOrMissing)
{
    const std::string path = drive.host("KX/KXUSES.SYS");
    const std::string whole = header_with(mainmenu::type_uses, records::password_default);
    platform::fault_reset();
    int handle = mainmenu::record_file_open(mainmenu::type_uses, "C:\\KX", "KXUSES.SYS");
    long steps = platform::fault_steps();
    platform::fault_reset();
    ASSERT_GE(handle, 0);
    close(handle);
    for (long n = 1; n <= steps; ++n) {
        std::filesystem::remove(path);
        int code = kxtest::run_in_child([&] {
            platform::fault_reset();
            platform::fault_exit_at(n, 7);
            mainmenu::record_file_open(mainmenu::type_uses, "C:\\KX", "KXUSES.SYS");
            return 0;
        });
        EXPECT_EQ(code, 7) << "step " << n;
        if (std::filesystem::exists(path)) {
            EXPECT_EQ(kxtest::read_file(path), whole) << "step " << n;
        }
        handle = mainmenu::record_file_open(mainmenu::type_uses, "C:\\KX", "KXUSES.SYS");
        ASSERT_GE(handle, 0) << "step " << n;
        close(handle);
        EXPECT_EQ(kxtest::read_file(path), whole) << "step " << n;
        // A lock companion of a crashed save stays until the next save of the file.
        for (const auto& e : std::filesystem::directory_iterator(drive.host("KX")))
            EXPECT_TRUE(e.path().filename() == "KXUSES.SYS" || e.path().filename() == ".KXUSES.SYS.lock")
                << e.path() << " step " << n;
    }
}

// Descriptors 3 and 4 are open files like any other: the new file gets its password.
TEST_F(RecordFiles, LowDescriptorsCountAsOpen)
{
    int code = kxtest::run_in_child([&] {
        for (int fd = 3; fd < 1024; ++fd)
            close(fd);
        mainmenu::record_files_open();
        bool ok = mainmenu::record_files[mainmenu::type_uses - 1].handle == 3 &&
                  mainmenu::record_file_is_open(mainmenu::type_uses);
        mainmenu::record_files_close();
        return ok ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(kxtest::read_file(drive.host("KX/KXUSES.SYS")),
              header_with(mainmenu::type_uses, records::password_default));
}

// An existing file is read, not rewritten; a short one leaves the rest of the buffer zero.
TEST_F(RecordFiles, ExistingFileIsReadAsItIs)
{
    std::string header = header_with(mainmenu::type_uses, "OTHER");
    kxtest::write_file(drive.host("KX/kxuses.sys"), header + std::string(80, 'r'));
    std::memset(mainmenu::record_files[mainmenu::type_uses - 1].record, 0x55, 167);
    kxtest::write_file(drive.host("KX/SHORT.SYS"), "ab");
    ASSERT_GE(mainmenu::record_file_open(mainmenu::type_uses, "C:\\KX", "SHORT.SYS"), 0);
    const uint8_t* record = mainmenu::record_files[mainmenu::type_uses - 1].record;
    EXPECT_EQ(record[0], 'a');
    EXPECT_EQ(record[2], 0);
    EXPECT_EQ(record[79], 0);
    mainmenu::record_files_close();

    mainmenu::record_files_open();
    EXPECT_EQ(std::memcmp(record, header.data(), 80), 0);
    EXPECT_EQ(kxtest::read_file(drive.host("KX/kxuses.sys")), header + std::string(80, 'r'));
    EXPECT_FALSE(std::filesystem::exists(drive.host("KX/KXUSES.SYS")));
}

struct machine_case {
    const char* type;
    const char* secure;
    bool shares, users;
};

TEST_F(RecordFiles, TheMachineDecidesWhichFilesAreOpened)
{
    const machine_case cases[] = {
        {"WS", "NO ", false, false},
        {"WS", "YES", false, true},
        {"NS", "NO ", true, false},
        {"NS", "yes", true, true},
        {"  ", "YE ", false, false},
    };
    for (const machine_case& c : cases) {
        std::filesystem::remove_all(drive.host("KX"));
        std::filesystem::create_directories(drive.host("KX"));
        std::strcpy(config::model.machine_type, c.type);
        std::strcpy(config::model.secure, c.secure);
        mainmenu::record_files_open();
        std::string what = std::string(c.type) + "/" + c.secure;
        EXPECT_EQ(mainmenu::record_file_is_open(mainmenu::type_shares), c.shares) << what;
        EXPECT_EQ(mainmenu::record_file_is_open(mainmenu::type_users), c.users) << what;
        EXPECT_TRUE(mainmenu::record_file_is_open(mainmenu::type_uses)) << what;
        EXPECT_EQ(std::filesystem::exists(drive.host("KX/KXSHARES.SYS")), c.shares) << what;
        EXPECT_EQ(std::filesystem::exists(drive.host("KX/KXUSERS/KXUSERS.SYS")), c.users) << what;
        mainmenu::record_files_close();
        for (int type = 1; type <= 3; ++type)
            EXPECT_FALSE(mainmenu::record_file_is_open(type));
    }
}

// What a killed compaction or password change of a file left beside it goes when the
// file is opened.
TEST_F(RecordFiles, OpeningRemovesWhatAKilledSaveLeft)
{
    kxtest::write_file(drive.host("KX/KXUSES.SYS"), header_with(mainmenu::type_uses, "X"));
    kxtest::write_file(drive.host("KX/.KXUSES.SYS.~q9W8e7"), "half a copy");
    kxtest::write_file(drive.host("KX/.KXUSES.SYS.lock"), "");
    mainmenu::record_files_open();
    EXPECT_TRUE(mainmenu::record_file_is_open(mainmenu::type_uses));
    EXPECT_FALSE(std::filesystem::exists(drive.host("KX/.KXUSES.SYS.~q9W8e7")));
    EXPECT_FALSE(std::filesystem::exists(drive.host("KX/.KXUSES.SYS.lock")));
}

TEST_F(RecordFiles, DirectoryPathIsMadeLevelByLevel)
{
    std::filesystem::remove_all(drive.host("KX"));
    std::filesystem::create_directories(drive.host("ELSE"));
    std::strcpy(frame::startup.start_dir, "C:\\ELSE");
    EXPECT_EQ(mainmenu::directory_path_make("C:\\KX\\KXUSERS    "), 0);
    EXPECT_TRUE(std::filesystem::is_directory(drive.host("KX/KXUSERS")));
    char cwd[128];
    platform::dos_cwd_get(cwd, sizeof cwd);
    EXPECT_STREQ(cwd, "C:\\ELSE");
    // Existing levels are no error; a level that is a file cannot be entered.
    EXPECT_EQ(mainmenu::directory_path_make("C:\\KX\\KXUSERS"), 0);
    kxtest::write_file(drive.host("KX/FILE"), "x");
    EXPECT_EQ(mainmenu::directory_path_make("C:\\KX\\FILE\\SUB"), -1);
    platform::dos_cwd_get(cwd, sizeof cwd);
    EXPECT_STREQ(cwd, "C:\\ELSE");
    // A device name is no directory DOS could make, at any level.
    for (const char* path : {"C:\\KX\\con\\USERS", "C:\\KX\\KXUSERS\\NUL.DIR"}) {
        EXPECT_EQ(mainmenu::directory_path_make(path), -1) << path;
        platform::dos_cwd_get(cwd, sizeof cwd);
        EXPECT_STREQ(cwd, "C:\\ELSE");
    }
    EXPECT_FALSE(std::filesystem::exists(drive.host("KX/con")));
    EXPECT_FALSE(std::filesystem::exists(drive.host("KX/KXUSERS/NUL.DIR")));
}

using RecordFilesDeath = RecordFiles;

TEST_F(RecordFilesDeath, ReadOnlyFileEndsTheProgramNamingIt)
{
    kxtest::write_file(drive.host("KX/KXUSES.SYS"), header_with(mainmenu::type_uses, "X"));
    ASSERT_EQ(chmod(drive.host("KX/KXUSES.SYS").c_str(), 0444), 0);
    EXPECT_EXIT(mainmenu::record_files_open(), ::testing::ExitedWithCode(1),
                "^ERROR ON File C:\\\\KX\\\\KXUSES.SYS \n  -- File locked by another user or set to Read Only "
                "Attributes\n$");
}

// A record file longer than DOS can address ends the program naming it and the reason.
TEST_F(RecordFilesDeath, AFileLongerThanDosCanAddressEndsTheProgramNamingIt)
{
    const std::string header = header_with(mainmenu::type_uses, "X");
    kxtest::sparse_file(drive.host("KX/KXUSES.SYS"), header, kxtest::past_dos_limit);
    EXPECT_EXIT(mainmenu::record_files_open(), ::testing::ExitedWithCode(1),
                "^ERROR ON File C:\\\\KX\\\\KXUSES.SYS \n  -- larger than DOS can address \\(2 GiB or more\\)\n$");
}

TEST_F(RecordFilesDeath, NoFreeHandleEndsTheProgram)
{
    auto without_handles = [] {
        rlimit limit{3, 3};
        setrlimit(RLIMIT_NOFILE, &limit);
        mainmenu::record_files_open();
    };
    EXPECT_EXIT(without_handles(),
        ::testing::ExitedWithCode(1), "Unable to open files. Too many files open\n");
}

// A new file that cannot take its first record would lock every later start out: it is
// removed and the program says it could not open it.
TEST_F(RecordFilesDeath, NewFileThatCannotBeWrittenIsRemoved)
{
    auto under_a_size_limit = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{40, 40};  // less than a record, more than the message
        setrlimit(RLIMIT_FSIZE, &limit);
        mainmenu::record_files_open();
    };
    EXPECT_EXIT(under_a_size_limit(),
        ::testing::ExitedWithCode(1), "Unable to open file \n");
    EXPECT_FALSE(std::filesystem::exists(drive.host("KX/KXUSES.SYS")));
}

// A path that the path buffer cannot hold is not cut to another file's name.
TEST_F(RecordFilesDeath, PathTooLongForItsBufferEndsTheProgram)
{
    std::string dir = "C:\\" + std::string(115, 'D');  // 118 + "\\KXUSES.SYS" > 127
    EXPECT_EXIT(mainmenu::record_file_open(mainmenu::type_uses, dir.c_str(), "KXUSES.SYS"),
                ::testing::ExitedWithCode(1), "Unable to open file \n");
    std::string fits = "C:\\" + std::string(113, 'D');  // 116: the path is 127 long
    std::filesystem::create_directories(drive.host(std::string(113, 'D')));
    EXPECT_GE(mainmenu::record_file_open(mainmenu::type_uses, fits.c_str(), "KXUSES.SYS"), 0);
}

// A missing network directory is an error of another kind: the file is not used.
TEST_F(RecordFiles, MissingDirectoryLeavesTheFileUnused)
{
    EXPECT_EQ(mainmenu::record_file_open(mainmenu::type_uses, "C:\\NONE", "KXUSES.SYS"), -1);
    EXPECT_FALSE(std::filesystem::exists(drive.host("NONE")));
}

TEST_F(RecordFiles, PasswordWriteTrimsAndReplacesRecordZero)
{
    std::string header = header_with(mainmenu::type_users, "OLD");
    std::filesystem::create_directories(drive.host("KX/KXUSERS"));
    kxtest::write_file(drive.host("KX/KXUSERS/KXUSERS.SYS"), header + std::string(96, 'u'));
    int handle = mainmenu::record_file_open(mainmenu::type_users, "C:\\KX\\KXUSERS", "KXUSERS.SYS");
    ASSERT_GE(handle, 0);
    EXPECT_EQ(mainmenu::password_write(handle, "NEW    ", mainmenu::type_users), 0);
    close(handle);
    EXPECT_EQ(kxtest::read_file(drive.host("KX/KXUSERS/KXUSERS.SYS")),
              header_with(mainmenu::type_users, "NEW") + std::string(96, 'u'));
    EXPECT_EQ(mainmenu::password_write(handle, "NEW", mainmenu::type_users), -1);  // closed now
}

// An editor on another machine rewrote the file (its compaction renames a new file over
// the name) while the change screen was open: the new password goes into the file that
// has the name, not into the one that no longer has it, and its records stay.
TEST_F(RecordFiles, APasswordChangeReachesAFileRewrittenMeanwhile)
{
    const std::string path = drive.host("KX/KXUSES.SYS");
    const std::string records(80, 'r');
    kxtest::write_file(path, header_with(mainmenu::type_uses, "OLD") + records);
    mainmenu::record_file_state& f = mainmenu::record_files[mainmenu::type_uses - 1];
    f.handle = mainmenu::record_file_open(mainmenu::type_uses, "C:\\KX", "KXUSES.SYS");
    ASSERT_GE(f.handle, 0);
    kxtest::write_file(path + ".new", header_with(mainmenu::type_uses, "OLD") + records + records);
    std::filesystem::rename(path + ".new", path);
    EXPECT_EQ(mainmenu::password_write(f.handle, "NEW", mainmenu::type_uses), 0);
    EXPECT_EQ(kxtest::read_file(path), header_with(mainmenu::type_uses, "NEW") + records + records);
}

}  // namespace
