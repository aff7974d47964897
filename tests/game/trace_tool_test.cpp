// The replay tool as a bug report or a script sees it: its command line, its
// lines of output, its lockstep input and its errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/timing_and_layout.h"
#include "tests/game/game_data.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

using test_support::Finished;

// The frame whose time step takes the time below 0: the time falls by one
// every TicksPerTimeStep + 1 frames, from StageTime, StageTime + 1 times.
constexpr int TimeOutFrame = (StageTime + 1) * (TicksPerTimeStep + 1);  // 6161
// On an open field with one vesk on the player's start, every appearance is
// caught the frame it comes out: a catch, then RevivalFrames + 1 frames of
// revival, StageVesks times.
constexpr int StageClearFrames = StageVesks * (RevivalFrames + 1);  // 2715
constexpr int GameClearFrames = LastStage * StageClearFrames;       // 21720

std::string frameText(int frame) { return std::to_string(frame); }

// Runs the tool with `arguments` and `input` on its standard input.
Finished runTrace(const std::vector<std::string>& arguments, const std::string& input = "") {
    std::vector<std::string> command{VESK_TRACE_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return test_support::runProgram(command, input);
}

class TraceTool : public testing::Test {
protected:
    test_support::TempDir folder;
};

// A small stage: a mirel in the open, a vesk waiting, a pickup ahead of the
// player, a wall two tiles below the start.
void writeFixtureStage(const std::string& root) {
    ASSERT_TRUE(test_support::writeText(root + "/data/stage01.txt", gridText({{0, 2, 3}})));
    ASSERT_TRUE(test_support::writeText(root + "/data/estage01.txt",
                                        gridText({{5, 5, 2}, {0, 5, 1}, {2, 0, 3}})));
}

TEST_F(TraceTool, PrintsEachPlayFrameInItsFixedFormat) {
    writeFixtureStage("game");
    ASSERT_TRUE(test_support::writeText("moves.txt", "4 4\n8"));
    const Finished run = runTrace({"--root", "game", "--frames", "3", "--input", "moves.txt"});

    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const std::vector<std::string> expected{
        R"({"f":1,"in":4,"res":0,"player":[4,0,4,0,1,4],"panel":[0,0,1,100,4,1,15],)"
        R"("stage":[14,15,15,0,0,1,0],"c":[[8,0,160,0,0,4,1,0,160],[1,160,158,0,-2,2,0,160,160]],)"
        R"("p":[[64,0,1]]})",
        R"({"f":2,"in":4,"res":0,"player":[8,0,4,0,2,4],"panel":[0,0,1,100,4,2,15],)"
        R"("stage":[14,15,15,0,0,2,0],"c":[[8,0,160,0,0,4,2,0,160],[1,160,156,0,-2,2,0,160,160]],)"
        R"("p":[[64,0,1]]})",
        R"({"f":3,"in":8,"res":0,"player":[12,0,4,0,3,4],"panel":[0,0,1,100,4,3,15],)"
        R"("stage":[14,15,15,0,0,3,0],"c":[[8,0,160,0,0,4,3,0,160],[1,160,154,0,-2,2,0,160,160]],)"
        R"("p":[[64,0,1]]})",
        R"({"event":"end","f":3})",
    };
    EXPECT_EQ(run.lines, expected);
}

TEST_F(TraceTool, WithoutDataEveryLifeRunsOutOfTimeAndTheLimitFollowsTheMiss) {
    // No data but an empty first maze (without it the tool would not play):
    // empty fields, phases without sounds end at once.
    ASSERT_TRUE(test_support::writeText("data/stage01.txt", ""));
    const Finished run = runTrace({"--frames", frameText(TimeOutFrame)});
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), TimeOutFrame + 2u);
    EXPECT_EQ(run.lines[0],
              R"({"f":1,"in":0,"res":0,"player":[0,0,0,0,1,2],"panel":[0,0,1,100,4,1,15],)"
              R"("stage":[15,15,15,0,0,1,2],"c":[],"p":[]})");
    EXPECT_EQ(run.lines[TimeOutFrame - 1],
              R"({"f":6161,"in":0,"res":0,"player":[0,0,0,0,1,2],"panel":[0,0,1,-1,4,0,15],)"
              R"("stage":[15,15,15,0,0,1,2],"c":[],"p":[]})");
    EXPECT_EQ(run.lines[TimeOutFrame], R"({"event":"miss","f":6161})");
    EXPECT_EQ(run.lines[TimeOutFrame + 1], R"({"event":"end","f":6161})");
}

TEST_F(TraceTool, AWholeGameEndsAtTheEndOfGameWithEveryEventInPlace) {
    for (int stage = 1; stage <= 8; ++stage) {
        ASSERT_TRUE(test_support::writeText("data/estage0" + std::to_string(stage) + ".txt",
                                            gridText({{0, 0, 1}})));
    }
    ASSERT_TRUE(test_support::writeText("data/stage01.txt", ""));  // no maze: open fields
    const Finished run = runTrace({"--frames", "30000"});
    EXPECT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> events;
    for (const std::string& line : run.lines) {
        if (line.rfind("{\"event\"", 0) == 0) {
            events.push_back(line);
        }
    }
    std::vector<std::string> expected;
    for (int stage = 1; stage <= LastStage; ++stage) {
        expected.push_back(R"({"event":"clear","f":)" + frameText(stage * StageClearFrames) + "}");
    }
    expected.insert(expected.end(), {R"({"event":"ending"})", R"({"event":"gameover"})"});
    EXPECT_EQ(events, expected);
    EXPECT_EQ(run.lines.size(), GameClearFrames + expected.size());
    EXPECT_EQ(run.lines.back(), R"({"event":"gameover"})");
}

TEST_F(TraceTool, ALimitOnTheClearingFrameStopsBeforeTheStageClear) {
    ASSERT_TRUE(test_support::writeText("data/estage01.txt", gridText({{0, 0, 1}})));
    ASSERT_TRUE(test_support::writeText("data/stage01.txt", ""));  // no maze: an open field
    const Finished run = runTrace({"--frames", frameText(StageClearFrames), "--root", "."});
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), StageClearFrames + 2u);
    EXPECT_EQ(run.lines[StageClearFrames - 1].substr(0, 26), R"({"f":2715,"in":0,"res":2,")");
    EXPECT_EQ(run.lines[StageClearFrames], R"({"event":"clear","f":2715})");
    EXPECT_EQ(run.lines[StageClearFrames + 1], R"({"event":"end","f":2715})");
}

// The tool waits for each frame's input and answers it with that frame's
// line before it reads the next.
TEST_F(TraceTool, LockstepReadsEachFramesInputOnlyWhenTheFrameNeedsIt) {
    writeFixtureStage(".");
    test_support::ChildProcess tool;
    ASSERT_TRUE(tool.start({VESK_TRACE_PROGRAM, "--input", "-", "--frames", "3"}));

    // The next whole line, or "" when none comes within the time.
    auto nextLine = [&](int timeoutMs) {
        std::string line;
        return tool.readLine(&line, timeoutMs) ? line : std::string();
    };
    auto send = [&](const char* text) { ASSERT_TRUE(tool.writeInput(text)); };

    EXPECT_EQ(nextLine(300), "") << "no frame before its input";
    send("4\n");
    const std::string first = nextLine(10000);
    const std::string firstStart = R"({"f":1,"in":4,"res":0,"player":[4,0,4,0,1,4],)";
    EXPECT_EQ(first.substr(0, firstStart.size()), firstStart);
    EXPECT_EQ(nextLine(300), "") << "frame 2 waits for its input";
    send("2\n");
    const std::string second = nextLine(10000);
    const std::string secondStart = R"({"f":2,"in":2,"res":0,"player":[0,0,-4,0,2,6],)";
    EXPECT_EQ(second.substr(0, secondStart.size()), secondStart);
    tool.closeInput();  // the end of the input: 0 from now on
    EXPECT_EQ(nextLine(10000).substr(0, 14), R"({"f":3,"in":0,)");
    EXPECT_EQ(nextLine(10000), R"({"event":"end","f":3})");
    EXPECT_EQ(tool.waitForExit(10000), 0);
}

struct ErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;    // standard input
    std::string message;  // expected within the one line on standard error
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class TraceToolErrors : public TraceTool, public testing::WithParamInterface<ErrorCase> {};

TEST_P(TraceToolErrors, ExitWithTwoAndOneLineSayingWhy) {
    const ErrorCase& c = GetParam();
    writeFixtureStage(".");
    ASSERT_TRUE(test_support::writeText("bad.txt", "1 2 x 3"));
    ASSERT_TRUE(test_support::writeText("big.txt", "4 32"));
    const Finished run = runTrace(c.arguments, c.input);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors.rfind("vesk_mirel_trace: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TraceToolErrors,
    testing::Values(
        ErrorCase{"unknown argument", {"--fast"}, "", "unknown argument '--fast'"},
        ErrorCase{"missing value", {"--frames"}, "", "--frames needs a value"},
        ErrorCase{"frames not a number", {"--frames", "ten"}, "", "'ten'"},
        ErrorCase{"frames zero", {"--frames", "0"}, "", "'0'"},
        ErrorCase{"frames negative", {"--frames", "-5"}, "", "'-5'"},
        ErrorCase{"root missing", {"--root", "no-such-folder"}, "", "no-such-folder"},
        ErrorCase{"input file missing",
                  {"--input", "no-such-file"},
                  "",
                  "cannot read input file 'no-such-file'"},
        ErrorCase{"input is a folder", {"--input", "."}, "", "cannot read input file '.'"},
        ErrorCase{"input file with a word", {"--input", "bad.txt"}, "", "'x'"},
        ErrorCase{"input file with bits past 31", {"--input", "big.txt"}, "", "'32'"},
        ErrorCase{"standard input with a word",
                  {"--input", "-", "--frames", "5"},
                  "1 go\n",
                  "'go'"}));

}  // namespace
}  // namespace game_test
