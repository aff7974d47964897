// Watching a replay on the headless backend: the replay's pad bits are
// played, the watched game ends on the replay's own end line, and the
// progress bar along the bottom has reached the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/game_flow.h"
#include "game/replay/replay_watch.h"
#include "platform/headless.h"

namespace game_test {
namespace {

const std::string Corpus = VESK_REPLAY_CORPUS;

// The end line end_lines.txt gives the replay.
std::string endLineOf(const std::string& name) {
    std::ifstream lines(Corpus + "/end_lines.txt");
    for (std::string replay, verdict; lines >> replay && std::getline(lines, verdict);) {
        if (replay == name) return verdict.substr(4);  // past " OK "
    }
    return "";
}

TEST(ReplayWatch, PlaysTheReplayToItsEndLineWithTheProgressBarFull) {
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(VESK_BUILD_ROOT);
    headless::reset();
    testing::internal::CaptureStdout();
    const int status = watchReplay(WindowModeWindowed, Corpus + "/quit.replay");
    const std::string printed = testing::internal::GetCapturedStdout();
    std::filesystem::current_path(home);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(printed, "watched: " + endLineOf("quit.replay") + "\n");
    // The last frame shown: 999 of the 1000 frames behind it, the bar white
    // up to its last pixel, and grey there.
    EXPECT_EQ(headless::pixel(0, 479), 0xffff);
    EXPECT_EQ(headless::pixel(638, 477), 0xffff);
    EXPECT_NE(headless::pixel(639, 479), 0xffff);
}

TEST(ReplayWatch, RefusesAFileThatIsNoReplay) {
    headless::reset();
    testing::internal::CaptureStderr();
    EXPECT_EQ(watchReplay(WindowModeWindowed, Corpus + "/README.md"), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("line 1: not a Vesk Mirel replay"), std::string::npos) << said;
}

}  // namespace
}  // namespace game_test
