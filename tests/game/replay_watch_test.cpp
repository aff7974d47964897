// Watching a replay on the headless backend: the replay's pad bits are
// played, the watched game ends on the replay's own end line, and the
// progress bar along the bottom has reached the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "features/replay/replay_watch.h"
#include "game/flow/game_flow.h"
#include "platform/headless.h"
#include "platform/platform.h"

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

// Keys pressed for one flip each, at the flips given: the speeds, seeking
// back and forward, and Home, in every phase they fall in.
struct KeyPress {
    int flip;
    int key;
};

struct ScriptedKeys {
    std::vector<KeyPress> presses;
};

void pressScriptedKeys(void* context) {
    const ScriptedKeys& script = *static_cast<const ScriptedKeys*>(context);
    for (const KeyPress& press : script.presses) {
        if (headless::flipCount() == press.flip) headless::setKey(press.key, true);
        if (headless::flipCount() == press.flip + 1) headless::setKey(press.key, false);
    }
}

TEST(ReplayWatch, EndsOnTheSameLineWhateverTheSpeedsAndSeeks) {
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(VESK_BUILD_ROOT);
    headless::reset();
    ScriptedKeys script{{{50, platform::Key4},
                         {300, platform::KeyRight},
                         {600, platform::KeyLeft},
                         {700, platform::Key0},
                         {800, platform::KeyLeft},
                         {900, platform::Key2},
                         {1000, platform::KeyHome},
                         {1200, platform::Key1},
                         {1500, platform::KeyRight}}};
    headless::setFlipHook(&pressScriptedKeys, &script);
    testing::internal::CaptureStdout();
    const int status = watchReplay(WindowModeWindowed, Corpus + "/quit.replay");
    const std::string printed = testing::internal::GetCapturedStdout();
    const int flips = headless::flipCount();
    headless::reset();
    std::filesystem::current_path(home);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(printed, "watched: " + endLineOf("quit.replay") + "\n");
    EXPECT_GT(flips, 1500);  // every key was pressed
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
