// The replay tool as a bug report or a script sees it: its command line, its
// lines of output, its lockstep input and its errors.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/game_data.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

struct Finished {
    int status;  // exit status
    std::vector<std::string> lines;  // standard output
    std::string errors;             // standard error
};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string readAll(const char* path) {
    std::string text;
    const int fd = open(path, O_RDONLY);
    char buffer[65536];
    for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
    }
    if (fd >= 0) {
        close(fd);
    }
    return text;
}

// Runs the tool with `arguments`, standard input from `input`, and its
// output gathered in files of the working directory.
Finished runTrace(const std::vector<std::string>& arguments, const std::string& input = "") {
    EXPECT_TRUE(test_support::writeText("trace.in", input));
    const pid_t child = fork();
    if (child == 0) {
        const int in = open("trace.in", O_RDONLY);
        const int out = open("trace.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("trace.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(VESK_TRACE_PROGRAM)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(VESK_TRACE_PROGRAM, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, splitLines(readAll("trace.out")),
            readAll("trace.err")};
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
    // No data at all: empty fields, phases without sounds end at once.
    const Finished run = runTrace({"--frames", "6161"});
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 6163u);
    EXPECT_EQ(run.lines[0],
              R"({"f":1,"in":0,"res":0,"player":[0,0,0,0,1,2],"panel":[0,0,1,100,4,1,15],)"
              R"("stage":[15,15,15,0,0,1,2],"c":[],"p":[]})");
    EXPECT_EQ(run.lines[6160],
              R"({"f":6161,"in":0,"res":0,"player":[0,0,0,0,1,2],"panel":[0,0,1,-1,4,0,15],)"
              R"("stage":[15,15,15,0,0,1,2],"c":[],"p":[]})");
    EXPECT_EQ(run.lines[6161], R"({"event":"miss","f":6161})");
    EXPECT_EQ(run.lines[6162], R"({"event":"end","f":6161})");
}

TEST_F(TraceTool, AWholeGameEndsAtTheEndOfGameWithEveryEventInPlace) {
    for (int stage = 1; stage <= 8; ++stage) {
        ASSERT_TRUE(test_support::writeText("data/estage0" + std::to_string(stage) + ".txt",
                                            gridText({{0, 0, 1}})));
    }
    const Finished run = runTrace({"--frames", "30000"});
    EXPECT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> events;
    for (const std::string& line : run.lines) {
        if (line.rfind("{\"event\"", 0) == 0) {
            events.push_back(line);
        }
    }
    const std::vector<std::string> expected{
        R"({"event":"clear","f":2715})",  R"({"event":"clear","f":5430})",
        R"({"event":"clear","f":8145})",  R"({"event":"clear","f":10860})",
        R"({"event":"clear","f":13575})", R"({"event":"clear","f":16290})",
        R"({"event":"clear","f":19005})", R"({"event":"clear","f":21720})",
        R"({"event":"ending"})",          R"({"event":"gameover"})",
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(run.lines.size(), 21720u + expected.size());
    EXPECT_EQ(run.lines.back(), R"({"event":"gameover"})");
}

TEST_F(TraceTool, ALimitOnTheClearingFrameStopsBeforeTheStageClear) {
    ASSERT_TRUE(test_support::writeText("data/estage01.txt", gridText({{0, 0, 1}})));
    const Finished run = runTrace({"--frames", "2715", "--root", "."});
    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 2717u);
    EXPECT_EQ(run.lines[2714].substr(0, 26), R"({"f":2715,"in":0,"res":2,")");
    EXPECT_EQ(run.lines[2715], R"({"event":"clear","f":2715})");
    EXPECT_EQ(run.lines[2716], R"({"event":"end","f":2715})");
}

// The tool waits for each frame's input and answers it with that frame's
// line before it reads the next.
TEST_F(TraceTool, LockstepReadsEachFramesInputOnlyWhenTheFrameNeedsIt) {
    writeFixtureStage(".");
    int toTool[2];
    int fromTool[2];
    ASSERT_EQ(pipe(toTool), 0);
    ASSERT_EQ(pipe(fromTool), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(toTool[0], 0);
        dup2(fromTool[1], 1);
        close(toTool[1]);
        close(fromTool[0]);
        execl(VESK_TRACE_PROGRAM, VESK_TRACE_PROGRAM, "--input", "-", "--frames", "3", nullptr);
        _exit(127);
    }
    close(toTool[0]);
    close(fromTool[1]);

    std::string pending;
    // The next whole line, or "" when none comes within the time.
    auto nextLine = [&](int timeoutMs) {
        for (;;) {
            const size_t end = pending.find('\n');
            if (end != std::string::npos) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                return line;
            }
            pollfd ready{fromTool[0], POLLIN, 0};
            if (poll(&ready, 1, timeoutMs) <= 0) {
                return std::string();
            }
            char buffer[4096];
            const ssize_t n = read(fromTool[0], buffer, sizeof buffer);
            if (n <= 0) {
                return std::string();
            }
            pending.append(buffer, static_cast<size_t>(n));
        }
    };
    auto send = [&](const char* text) {
        ASSERT_EQ(write(toTool[1], text, strlen(text)), static_cast<ssize_t>(strlen(text)));
    };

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
    close(toTool[1]);  // the end of the input: 0 from now on
    EXPECT_EQ(nextLine(10000).substr(0, 14), R"({"f":3,"in":0,)");
    EXPECT_EQ(nextLine(10000), R"({"event":"end","f":3})");
    close(fromTool[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

struct ErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;   // standard input
    std::string message; // expected within the one line on standard error
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class TraceToolErrors : public TraceTool, public testing::WithParamInterface<ErrorCase> {};

TEST_P(TraceToolErrors, ExitWithTwoAndOneLineSayingWhy) {
    const ErrorCase& c = GetParam();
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
        ErrorCase{"input file missing", {"--input", "no-such-file"}, "",
                  "cannot read input file 'no-such-file'"},
        ErrorCase{"input is a folder", {"--input", "."}, "", "cannot read input file '.'"},
        ErrorCase{"input file with a word", {"--input", "bad.txt"}, "", "'x'"},
        ErrorCase{"input file with bits past 31", {"--input", "big.txt"}, "", "'32'"},
        ErrorCase{"standard input with a word", {"--input", "-", "--frames", "5"}, "1 go\n",
                  "'go'"}));

}  // namespace
}  // namespace game_test
