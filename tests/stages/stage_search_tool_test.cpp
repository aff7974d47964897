// vesk_stage_check's long searches, run by the Release build's tool where
// there is one (tests/stages/CMakeLists.txt): a fixture pack with one stage
// of each verdict, one that neither the autoplayer nor a bounded search
// clears and one that only the search clears, with its default bound too;
// and the search alone writing the same solution of a shipped stage at
// every run. The search on small bounds, under the sanitizers, is in
// stage_check_tool_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/stages/stage_check_run.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using stage_check_run::lastLine;

test_support::Finished check(const std::vector<std::string>& arguments) {
    return stage_check_run::check(VESK_SEARCH_STAGE_CHECK_PROGRAM, arguments);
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

// The search alone on the installed stage 1, twice: the same bytes.
TEST(StageCheckTool, TheSearchWritesTheSameSolutionAtEveryRun) {
    test_support::TempDir folder;
    const std::string first = stage_check_run::searchAloneOnStageOne(
        VESK_SEARCH_STAGE_CHECK_PROGRAM, folder.path() / "first");
    const std::string second = stage_check_run::searchAloneOnStageOne(
        VESK_SEARCH_STAGE_CHECK_PROGRAM, folder.path() / "second");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
