// vesk_stage_check as a user runs it: the shipped stages all proven, their
// solutions written and then only replayed, one of them verified by the
// replay tool; a fixture pack with one stage of each verdict, one that
// neither the autoplayer nor a bounded search clears and one that only the
// search clears, with its default bound too; the search alone
// proving a shipped stage, its solution verified by the replay tool and the
// same at every run, and unproven under a low bound; and the command lines
// and packs it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The tool plays the stages with the pictures and sounds of data/ in the
// folder that holds the built data.
const std::string DataHome = fs::path(VESK_DATA_DIR).parent_path().string();

test_support::Finished check(const std::vector<std::string>& arguments) {
    std::vector<std::string> line{VESK_STAGE_CHECK_PROGRAM};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return test_support::runProgram(line, {}, DataHome);
}

std::string lastLine(const test_support::Finished& run) {
    return run.lines.empty() ? std::string() : run.lines.back();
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

TEST(StageCheckTool, GivesEachFixtureStageItsVerdict) {
    test_support::TempDir folder;
    const fs::path pack = folder.path() / "pack";
    fs::copy(VESK_FIXTURE_PACK, pack, fs::copy_options::recursive);

    // A bound above what stage 05 needs keeps the search on stage 04 short.
    const test_support::Finished run = check({"--search-nodes", "150000", pack.string()});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> said{
        "stage 01: proven by the autoplayer in 2715 frames, solution written to " +
            (pack / "solutions/stage01.vmr").string(),
        "stage 02: " + (pack / "stage02.txt").string() +
            " line 9 column 10: a stray 'x' stops the reader after 123 of 225 numbers",
        "stage 02: " + (pack / "estage02.txt").string() +
            " line 5 column 23 tile (7,4): a vesk on a wall",
        "stage 02: broken",
        "stage 03: unproven: its solution does not clear the stage",
        "stage 04: unproven: the autoplayer reached 5 of 15 catches by frame 1596",
        "stage 05: proven by the search in 1613 frames, solution written to " +
            (pack / "solutions/stage05.vmr").string(),
        "PACK 'Fixture pack': 2/5 proven, broken: 02, unproven: 03 04"};
    EXPECT_EQ(run.lines, said);

    // Without the broken stage the status says: not all proven.
    const test_support::Finished files =
        check({(pack / "stage01.txt").string(), (pack / "estage03.txt").string()});
    EXPECT_EQ(files.status, 3);
    EXPECT_EQ(lastLine(files), "FILES: 1/2 proven, unproven: 03");
}

// Stage 05, which the autoplayer does not clear, is proven by the search
// with its default bound as with the test's lower one, and its written
// solution is then replayed.
TEST(StageCheckTool, TheSearchProvesAStageTheAutoplayerDoesNotClear) {
    test_support::TempDir folder;
    const fs::path pack = folder.path() / "pack";
    fs::copy(VESK_FIXTURE_PACK, pack, fs::copy_options::recursive);
    const std::string stage = (pack / "stage05.txt").string();

    const test_support::Finished first = check({stage});
    EXPECT_EQ(first.status, 0) << first.errors;
    const std::vector<std::string> proven{
        "stage 05: proven by the search in 1613 frames, solution written to " +
            (pack / "solutions/stage05.vmr").string(),
        "FILES: 1/1 proven"};
    EXPECT_EQ(first.lines, proven);

    const test_support::Finished again = check({stage});
    EXPECT_EQ(again.status, 0);
    const std::vector<std::string> replayed{"stage 05: proven by its solution in 1613 frames",
                                            "FILES: 1/1 proven"};
    EXPECT_EQ(again.lines, replayed);
}

// The search alone on the installed stage 1: proven, its run written as the
// solution, which the replay tool verifies; a second search writes the same
// bytes; below the nodes it needs, unproven with the most it reached.
TEST(StageCheckTool, TheSearchAloneProvesAShippedStage) {
    test_support::TempDir folder;
    std::string solutions[2];
    for (const char* name : {"first", "second"}) {
        const fs::path pack = folder.path() / name;
        fs::create_directories(pack);
        for (const char* file : {"stage01.txt", "estage01.txt"})
            fs::copy_file(fs::path(VESK_DATA_DIR) / file, pack / file);
        const test_support::Finished run =
            check({"--no-autoplayer", (pack / "stage01.txt").string()});
        EXPECT_EQ(run.status, 0) << run.errors;
        ASSERT_EQ(run.lines.size(), 2u);
        EXPECT_EQ(run.lines[0],
                  "stage 01: proven by the search in 876 frames, solution written to " +
                      (pack / "solutions/stage01.vmr").string());
        std::ifstream file(pack / "solutions/stage01.vmr");
        solutions[name[0] == 's'] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    EXPECT_FALSE(solutions[0].empty());
    EXPECT_EQ(solutions[0], solutions[1]);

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
