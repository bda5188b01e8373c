// kxctl map on the installation that scripts/map-example makes, and on its faults.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_drive.h"

namespace {

using kxtest::read_file;
using kxtest::run_at;
using kxtest::run_program;
using kxtest::write_file;

class NetworkMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto made = run_at("/bin/bash", {KX_SOURCE_DIR "/scripts/map-example", "--kxctl", KX_BIN_DIR "/kxctl", drive.root()},
                           {"PATH=/usr/bin:/bin"});
        ASSERT_EQ(made.exit_code, 0) << made.err;
    }
    std::vector<std::string> env() const
    {
        return {"KX_DRIVES=C=" + drive.root() + "/server1;D=" + drive.root() + "/ws1;E=" + drive.root() + "/ws2"};
    }
    kxtest::temp_drive drive;
};

TEST_F(NetworkMap, DrawsServersSharesUsersAndWorkStationsWithTheirUses)
{
    auto r = run_program("kxctl", {"map", "C:\\KX", "D:\\KX", "E:\\KX"}, env());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, read_file(drive.root() + "/network-map.dot"));
    for (const char* line : {
             "\"machine SERVER1\" [shape=box3d, label=\"NetServer\\nSERVER1\"];",
             "\"share SERVER1\\\\DATA\" [shape=folder, label=\"DATA\\nC:\\\\DATA\"];",
             "\"share SERVER1\\\\LASER\" [shape=cds, label=\"LASER\\nLPT1\"];",
             "\"user SERVER1 ANNA\" [shape=ellipse, label=\"ANNA\\nAnna Lindqvist\"];",
             "\"machine WS1\" [shape=box, label=\"WorkStation\\nWS1\"];",
             "\"machine WS1\" -> \"share SERVER1\\\\APPS\" [label=\"G:\"];",
             "\"machine WS2\" -> \"share SERVER1\\\\LASER\" [label=\"LPT1\"];",
             "\"machine SERVER1\" -> \"share SERVER1\\\\LASER\" [label=\"LPT1\"];",
             "\"user SERVER1 ANNA\" -> \"share SERVER1\\\\DATA\" [label=\"F: (ANNA.USR)\"];",
             "\"user SERVER1 BEN\" -> \"share SERVER1\\\\APPS\" [label=\"G: (BEN.USR)\"];",
         })
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n---\n" << r.out;
}

// Each machine's export read elsewhere: only the NetServer's box names its source.
TEST_F(NetworkMap, DrawsTheSameGraphFromTheMachinesExportedDocuments)
{
    std::vector<std::string> documents;
    for (const char* netdir : {"C:\\KX", "D:\\KX", "E:\\KX"}) {
        auto exported = run_program("kxctl", {"export", netdir}, env());
        ASSERT_EQ(exported.exit_code, 0) << exported.err;
        documents.push_back(drive.root() + "/machine" + std::to_string(documents.size()) + ".json");
        write_file(documents.back(), exported.out);
    }
    // Without the drive map: the documents are all there is.
    auto r = run_program("kxctl", {"map", documents[1], documents[0], documents[2]}, {});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto dirs = run_program("kxctl", {"map", "D:\\KX", "C:\\KX", "E:\\KX"}, env());
    ASSERT_EQ(dirs.exit_code, 0) << dirs.err;
    std::string expected = dirs.out;
    const std::string label = "label=\"SERVER1 (C:\\\\KX)\";";
    std::size_t at = expected.find(label);
    ASSERT_NE(at, std::string::npos) << expected;
    expected.replace(at, label.size(), "label=\"SERVER1 (" + documents[0] + ")\";");
    EXPECT_EQ(r.out, expected);

    // Documents and directories mixed, as a machine that is not at hand comes by mail.
    auto mixed = run_program("kxctl", {"map", "D:\\KX", documents[0], "E:\\KX"}, env());
    ASSERT_EQ(mixed.exit_code, 0) << mixed.err;
    EXPECT_EQ(mixed.out, expected);
}

TEST_F(NetworkMap, AShareOfAServerNotGivenIsDrawnByItsName)
{
    auto r = run_program("kxctl", {"map", drive.root() + "/ws1/KX"}, env());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("\"share SERVER1\\\\DATA\" [shape=folder, style=dashed, label=\"DATA\\non SERVER1\"];"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("cluster"), std::string::npos) << r.out;
}

TEST_F(NetworkMap, RefusesWhatItCannotDraw)
{
    struct refusal {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    const refusal cases[] = {
        {{"map", "--format=gif", "C:\\KX"}, 2, "--format takes dot, svg or png"},
        {{"map"}, 2, "map needs NETDIR..."},
        {{"map", "C:\\KX", "C:\\NOWHERE"}, 1, "KXCONFIG.SYS"},
        {{"map", "C:\\KX", drive.root() + "/network-map.dot"}, 2, "not a JSON document"},
        {{"map", drive.root() + "/other.json"}, 2, "a document begins with \"format\""},
    };
    write_file(drive.root() + "/other.json", "{\"format\": {\"name\": \"something else\", \"version\": 1}}");
    for (const refusal& c : cases) {
        auto r = run_program("kxctl", c.args, env());
        EXPECT_EQ(r.exit_code, c.code) << c.says << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.says;
    }
}

TEST_F(NetworkMap, DrawsThroughGraphvizWhenItIsThere)
{
    auto without = run_program("kxctl", {"map", "--format", "svg", "C:\\KX"}, [&] {
        auto e = env();
        e.push_back("PATH=" + drive.root());
        return e;
    }());
    EXPECT_EQ(without.exit_code, 1);
    EXPECT_NE(without.err.find("needs Graphviz's dot (Debian package graphviz)"), std::string::npos) << without.err;

    if (access("/usr/bin/dot", X_OK) != 0)
        GTEST_SKIP() << "Graphviz is not installed";
    auto r = run_program("kxctl", {"map", "--format", "svg", "C:\\KX", "D:\\KX", "E:\\KX"}, env());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("<svg"), std::string::npos);
    EXPECT_NE(r.out.find("Anna Lindqvist"), std::string::npos);
}

}  // namespace
