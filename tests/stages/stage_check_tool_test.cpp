// vesk_stage_check as a user runs it: the shipped stages all proven, their
// solutions written and then only replayed, one of them verified by the
// replay tool; the search alone proving a shipped stage, its solution
// verified by the replay tool, and unproven under a low bound; and the
// command lines and packs it refuses. The long searches are in
// stage_search_tool_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/stages/stage_check_run.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using stage_check_run::DataHome;
using stage_check_run::lastLine;

test_support::Finished check(const std::vector<std::string>& arguments) {
    return stage_check_run::check(VESK_STAGE_CHECK_PROGRAM, arguments);
}

TEST(StageCheckTool, ProvesTheShippedStagesAndThenReplaysTheirSolutions) {
    test_support::TempDir folder;
    const fs::path pack = folder.path() / "shipped";
    fs::create_directories(pack);
    for (const fs::directory_entry& entry : fs::directory_iterator(VESK_DATA_DIR)) {
        if (entry.path().extension() == ".txt")
            fs::copy_file(entry.path(), pack / entry.path().filename());
    }

    const test_support::Finished first = check({pack.string()});
    EXPECT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(lastLine(first), "PACK 'Vesk Mirel': 8/8 proven");
    for (int stage = 1; stage <= 8; ++stage) {
        const std::string name = "stage0" + std::to_string(stage);
        EXPECT_TRUE(fs::exists(pack / "solutions" / (name + ".vmr"))) << name;
        EXPECT_EQ(first.lines[static_cast<size_t>(stage - 1)].rfind(
                      "stage 0" + std::to_string(stage) + ": proven by the autoplayer in ", 0),
                  0u);
    }

    const test_support::Finished again = check({pack.string()});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(lastLine(again), "PACK 'Vesk Mirel': 8/8 proven");
    for (size_t stage = 0; stage < 8; ++stage) {
        EXPECT_NE(again.lines[stage].find(": proven by its solution in "), std::string::npos)
            << again.lines[stage];
    }

    // Stage 1 is the installed game's stage 1: the replay tool verifies it as it is.
    const test_support::Finished verified = test_support::runProgram(
        {VESK_TRACE_PROGRAM, "--replay", (pack / "solutions/stage01.vmr").string(), "--verify"}, {},
        DataHome);
    EXPECT_EQ(verified.status, 0);
    ASSERT_EQ(verified.lines.size(), 1u);
    EXPECT_EQ(verified.lines[0].rfind("OK end ", 0), 0u) << verified.lines[0];
}

// The search alone on the installed stage 1: proven, its run written as the
// solution, which the replay tool verifies; below the nodes it needs,
// unproven with the most it reached. (That it writes the same bytes at
// every run is a long search: stage_search_tool_test.cpp.)
TEST(StageCheckTool, TheSearchAloneProvesAShippedStage) {
    test_support::TempDir folder;
    EXPECT_FALSE(
        stage_check_run::searchAloneOnStageOne(VESK_STAGE_CHECK_PROGRAM, folder.path() / "first")
            .empty());

    const test_support::Finished verified = test_support::runProgram(
        {VESK_TRACE_PROGRAM, "--replay", (folder.path() / "first/solutions/stage01.vmr").string(),
         "--verify"},
        {}, DataHome);
    EXPECT_EQ(verified.status, 0);
    ASSERT_EQ(verified.lines.size(), 1u);
    EXPECT_EQ(verified.lines[0].rfind("OK end ", 0), 0u) << verified.lines[0];

    const fs::path bounded = folder.path() / "bounded";
    fs::create_directories(bounded);
    for (const char* file : {"stage01.txt", "estage01.txt"})
        fs::copy_file(fs::path(VESK_DATA_DIR) / file, bounded / file);
    const test_support::Finished low =
        check({"--no-autoplayer", "--search-nodes", "10000", (bounded / "stage01.txt").string()});
    EXPECT_EQ(low.status, 3);
    const std::vector<std::string> said{
        "stage 01: unproven: the search reached 1 of 15 catches by frame 181",
        "FILES: 0/1 proven, unproven: 01"};
    EXPECT_EQ(low.lines, said);
    EXPECT_FALSE(fs::exists(bounded / "solutions"));
}

enum class Made { Nothing, Folder, File };

struct Refusal {
    const char* name;
    Made made;                           // what "pack" in the test's folder is
    const char* packText;                // written as pack/pack.txt when not empty
    std::vector<std::string> arguments;  // "PACK" stands for the pack folder
    int status;
    std::string last;  // "PACK" stands for the pack folder
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

const Refusal Refusals[] = {
    {"NoArguments", Made::Nothing, "", {}, 2, ""},
    {"UnknownOption", Made::Nothing, "", {"--fast"}, 2, ""},
    {"SearchNodesNotANumber", Made::Folder, "", {"--search-nodes", "many", "PACK"}, 2, ""},
    {"SearchNodesZero", Made::Folder, "", {"--search-nodes", "0", "PACK"}, 2, ""},
    {"SearchNodesWithoutValue", Made::Folder, "", {"PACK", "--search-nodes"}, 2, ""},
    {"PackIsAFile", Made::File, "", {"PACK"}, 1, "PACK 'PACK': broken: 'PACK' is not a folder"},
    {"NoPackFile",
     Made::Folder,
     "",
     {"PACK"},
     1,
     "PACK 'PACK': broken: pack.txt: missing, unreadable or larger than 4096 bytes"},
    {"HundredStages",
     Made::Folder,
     "vesk-mirel-pack 1\nname Big\nstages 100\n",
     {"PACK"},
     1,
     "PACK 'PACK': broken: pack.txt line 3: stages must be a number from 1 to 99"},
    {"MissingStageFiles",
     Made::Folder,
     "vesk-mirel-pack 1\nname Hollow\nstages 1\n",
     {"PACK"},
     1,
     "PACK 'Hollow': 0/1 proven, broken: 01"},
    {"FileNotAStage",
     Made::Nothing,
     "",
     {"notes.txt"},
     1,
     "FILES 'notes.txt': broken: 'notes.txt' is not named stageNN.txt or estageNN.txt"},
};

// 'PACK' in an expected line stands for the pack's path.
std::string withPack(std::string text, const std::string& pack) {
    const std::string quoted = "'PACK'";
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted)) {
        text.replace(at, quoted.size(), "'" + pack + "'");
    }
    return text;
}

class StageCheckRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(StageCheckRefusal, SaysWhyAndEndsWithItsStatus) {
    const Refusal& c = GetParam();
    test_support::TempDir folder;
    const fs::path pack = folder.path() / "pack";
    if (c.made == Made::File) std::ofstream(pack) << "a file";
    if (c.made == Made::Folder) fs::create_directories(pack);
    if (*c.packText != '\0') std::ofstream(pack / "pack.txt") << c.packText;
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
        arguments.push_back(argument == "PACK" ? pack.string() : argument);
    }
    const test_support::Finished run = check(arguments);
    EXPECT_EQ(run.status, c.status) << run.errors;
    if (c.status == 2) {
        EXPECT_NE(run.errors.find("usage: vesk_stage_check"), std::string::npos) << run.errors;
    } else {
        EXPECT_EQ(lastLine(run), withPack(c.last, pack.string()));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StageCheckRefusal, testing::ValuesIn(Refusals),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
