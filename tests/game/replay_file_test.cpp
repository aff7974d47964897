// Replays from the outside: the corpus verifies with its end lines, every
// malformed or foreign replay gets its message and exit status, and the
// reader gives back what the writer wrote.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "features/replay/replay_file.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

using test_support::Finished;

// Checks replays along two routes. The replay tool runs as a child process and is judged by its
// exit status and its one output line, while readReplay and replayText are called directly for the
// round trip. Most bad replays are made on the spot, by one edit to the text of quit.replay. The
// tool answers 0 for a replay that verifies, 1 for a desync, 2 for a malformed file and 3 for
// other rules or stages.
const std::string Corpus = VESK_REPLAY_CORPUS;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, not
// an error, so callers need a check of their own.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// --verify on the build's own data.
Finished verify(const std::string& replay) {
    return test_support::runProgram(
        {VESK_TRACE_PROGRAM, "--root", VESK_BUILD_ROOT, "--replay", replay, "--verify"});
}

TEST(ReplayCorpus, EveryReplayVerifiesWithItsEndLine) {
    std::istringstream endLines(fileText(Corpus + "/end_lines.txt"));
    int replays = 0;
    // Reading the name stops before the space that follows it, so the verdict starts with that
    // space and substr(1) drops it.
    for (std::string name, verdict; endLines >> name && std::getline(endLines, verdict);) {
        const Finished run = verify(Corpus + "/" + name);
        EXPECT_EQ(run.status, 0) << name << ": " << run.errors;
        EXPECT_EQ(run.lines, std::vector<std::string>{verdict.substr(1)}) << name;
        ++replays;
    }
    // Without this count a missing or empty end_lines.txt would pass, since the loop would not run
    // once.
    EXPECT_EQ(replays, 4);
}

TEST(ReplayReader, GivesBackWhatTheWriterWrote) {
    const std::string text = fileText(Corpus + "/won-slipping.replay");
    Replay replay;
    ReplayError error;
    ASSERT_TRUE(readReplay(text, replay, error)) << describe(error);
    EXPECT_EQ(replay.pads.size(), 15713u);
    // A check falls on every 300th frame: 15713 / 300 is 52 in whole numbers, and the last 113
    // frames have none.
    EXPECT_EQ(replay.checks.size(), 15713u / 300);
    EXPECT_EQ(replayText(replay), text);

    // A game that began with a high score says so, in version 2.
    replay.startHighScore = 5000;
    const std::string withHighScore = replayText(replay);
    EXPECT_EQ(withHighScore.substr(0, 20), "vesk-mirel-replay 2\n");
    EXPECT_NE(withHighScore.find("\nstart 1 high=5000\n"), std::string::npos);
    Replay again;
    ASSERT_TRUE(readReplay(withHighScore, again, error)) << describe(error);
    EXPECT_EQ(again.startHighScore, 5000);
    EXPECT_EQ(replayText(again), withHighScore);
}

// The quit replay with one change.
struct BadReplay {
    const char* name;
    std::string from;  // replaced in the quit replay ("" to append `to`)
    std::string to;
    int status;
    std::string line;  // the verdict's beginning
};

// Googletest finds this by the argument's type and prints the case's name in a failure instead of
// the object's raw bytes.
void PrintTo(const BadReplay& c, std::ostream* os) { *os << c.name; }

class BadReplays : public testing::TestWithParam<BadReplay> {};

TEST_P(BadReplays, GetTheirVerdictAndStatus) {
    const BadReplay& c = GetParam();
    test_support::TempDir folder;
    std::string text = fileText(Corpus + "/quit.replay");
    if (c.from.empty()) {
        text += c.to;
    } else {
        const size_t at = text.find(c.from);
        // A case whose text is not in quit.replay has to stop here, as replace at npos would
        // throw.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
    }
    ASSERT_TRUE(test_support::writeText("bad.replay", text));
    const Finished run = verify("bad.replay");
    EXPECT_EQ(run.status, c.status) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u) << run.errors;
    // Only the beginning is compared, because the desync verdict goes on with a computed hash that
    // the case leaves out.
    EXPECT_EQ(run.lines[0].substr(0, c.line.size()), c.line);
}

const std::string Header = "vesk-mirel-replay 1\n";
const std::string EndLine = "end 1000 quit score=1000 stage=1 lives=4 hash=6e1837dde8a456ba\n";

// Turning the run 4*56 into 8*56 changes the pads of frames 2 to 57, and the tool notices at the
// first check, frame 300. Taking that check line out is a format error instead, status 2. The
// third stage hash belongs to stage03.txt, and high=5000 is refused because the header still says
// version 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadReplays,
    testing::Values(
        BadReplay{"truncated", EndLine, "", 2,
                  "MALFORMED line 30: the file ends before its end line (truncated?)"},
        BadReplay{"truncatedMidLine", EndLine, "end 1000 quit sco", 2,
                  "MALFORMED line 30: expected 'end FRAMES won|lost|quit score=N stage=N "
                  "lives=N hash=H'"},
        BadReplay{"wrongFirstLine", Header, "vesk-mirel-save 1\n", 2,
                  "MALFORMED line 1: not a Vesk Mirel replay (its first line is "
                  "'vesk-mirel-replay' and the format version, 1 to 3)"},
        BadReplay{"newerFormat", Header, "vesk-mirel-replay 4\n", 2,
                  "MALFORMED line 1: format version 4 is newer than this game reads (1 to 3)"},
        BadReplay{"highScoreInVersion1", "start 1\n", "start 1 high=5000\n", 2,
                  "MALFORMED line 5: expected 'start N' with N from 1 to 8"},
        BadReplay{"newerRules", "rules 1\n", "rules 2\n", 3,
                  "MISMATCH made under rules 2, this game plays rules 1"},
        BadReplay{"otherStages", "stages dd6da20d 88e96f27 348a4952",
                  "stages dd6da20d 88e96f27 00000000", 3,
                  "MISMATCH stage files differ from the installed ones: stage03.txt"},
        BadReplay{"runOverflows", "pads 0*1 ", "pads 0*99999999999999999999 ", 2,
                  "MALFORMED line 6: run length '99999999999999999999' overflows"},
        BadReplay{"moreFramesThanAGame", "pads 0*1 ", "pads 0*80000 0*80000 ", 2,
                  "MALFORMED line 6: more Play frames than a game can have (80093)"},
        BadReplay{"badRun", "pads 0*1 ", "pads 32*1 ", 2, "MALFORMED line 6: bad pad run '32*1'"},
        BadReplay{"binary", "game 0.1\n", std::string("game \x01\x02\xff\0", 8) + "\n", 2,
                  "MALFORMED line 2: not text (byte 0x01)"},
        BadReplay{"checkMissing",
                  "check 300 6702e14bf4b69b87 score=100 stage=1 lives=4 time=96 x=292 y=224 "
                  "catch=14\n",
                  "", 2, "MALFORMED line 17: a check line is missing at frame 300"},
        BadReplay{"afterTheEnd", "", "pads 0*1\n", 2,
                  "MALFORMED line 31: something follows the end line"},
        BadReplay{"desync", "pads 0*1 4*56", "pads 0*1 8*56", 1,
                  "DESYNC at frame 300: expected hash 6702e14bf4b69b87, computed "}),
    [](const testing::TestParamInfo<BadReplay>& info) { return std::string(info.param.name); });

TEST(BadReplay, OverSixteenMegabytesIsRefusedUnread) {
    test_support::TempDir folder;
    // One byte over 16 MB. A first line of p's would be malformed too, so getting the size message
    // shows that the size is judged first.
    ASSERT_TRUE(test_support::writeText("big.replay", std::string((16u << 20) + 1, 'p')));
    const Finished run = verify("big.replay");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.lines, std::vector<std::string>{"MALFORMED the file is larger than 16 MB"});
}

}  // namespace
}  // namespace game_test
