// The tools that play the game's data, started where there is none: rather
// than play an empty maze they end with 2 and say what they looked for,
// where, and how to make the data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

struct ToolCase {
    const char* name;
    std::vector<std::string> command;
    const char* lookedIn;  // relative to the working directory
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

class ToolsWithoutData : public testing::TestWithParam<ToolCase> {};

TEST_P(ToolsWithoutData, EndWithTwoAndSayWhereTheyLooked) {
    const test_support::TempDir folder;
    // A data folder without the mazes is no data either.
    std::filesystem::create_directories("empty/data");
    const ToolCase& c = GetParam();
    const test_support::Finished run = test_support::runProgram(c.command, {}, {}, 60000);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.lines.empty()) << run.lines.front();
    const std::string program = std::filesystem::path(c.command[0]).filename().string();
    const std::filesystem::path lookedIn =
        c.lookedIn[0] == '\0' ? folder.path() : folder.path() / c.lookedIn;
    const std::string expected =
        program + ": cannot find the game's data (data/stage01.txt). Looked in:\n  " +
        lookedIn.string() + "\n";
    EXPECT_EQ(run.errors.rfind(expected, 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find("scripts/build.sh"), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolsWithoutData,
    testing::Values(ToolCase{"trace", {VESK_TRACE_PROGRAM}, ""},
                    ToolCase{"traceRoot", {VESK_TRACE_PROGRAM, "--root", "empty"}, "empty"},
                    ToolCase{"autoplay", {VESK_AUTOPLAY_PROGRAM}, ""},
                    ToolCase{"autoplayStage", {VESK_AUTOPLAY_PROGRAM, "--stage", "3"}, ""},
                    ToolCase{"autoplayCheck", {VESK_AUTOPLAY_PROGRAM, "--check"}, ""},
                    ToolCase{"screens", {VESK_SCREENS_PROGRAM, "shots"}, ""}),
    [](const testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

// A recording run into a folder that is not there would play every game and
// keep none of them: it ends with 2 before playing, naming the folder.
TEST(AutoplayRecordFolder, MissingFolderEndsWithTwoBeforePlaying) {
    const test_support::TempDir folder;
    const test_support::Finished run = test_support::runProgram(
        {VESK_AUTOPLAY_PROGRAM, "--stage", "1", "--record", "not-here"}, {}, {}, 60000);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.lines.empty()) << run.lines.front();
    const std::string expected = "vesk_mirel_autoplay: --record: '" +
                                 (folder.path() / "not-here").string() + "' is not a folder\n";
    EXPECT_EQ(run.errors, expected);
}

}  // namespace
}  // namespace game_test
