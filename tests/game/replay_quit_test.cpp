// A game left mid-way, recorded and kept as the programs keep it, each way
// a player can leave: the window closed (in Play, or in the Miss after a
// life is lost), Escape held, and with `escape = menu` the pause menu's Quit
// (in Play before and after a lost life, or in a Stage intro) and its Quit
// to title. Every way keeps one replay on the shelf, ending as a quit on the
// state the last Play frame left, which the replay tool verifies; and its
// score among the best games of scores.txt. Quit to title then shows the
// Title: the Start that chose it is not taken as a new game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_recording.h"
#include "app/player_keep.h"
#include "app/whole_game.h"
#include "features/replay/replay_match.h"
#include "features/replay/replay_shelf.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/player_files.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

enum class Way { WindowClosed, EscapeHeld, MenuQuit, MenuQuitToTitle };

struct QuitCase {
    const char* name;
    Way way;
    Phase in;          // the phase the player leaves in
    int livesLost;     // before leaving
    long afterFrames;  // Play frames of the life shown before leaving (in Play)
};

void PrintTo(const QuitCase& quitCase, std::ostream* out) { *out << quitCase.name; }

// The autoplayer's first Play frames (they catch something), then standing
// still until caught.
constexpr long PlayedFrames = 400;
constexpr int TitleFramesShown = 5;  // after Quit to title, then the window closes

struct Leaving {
    QuitCase quitCase;
    GameRecording recording;
    GameHooks recorded;
    std::vector<uint8_t> pads{};  // the autoplayer's, from a replay
    Phase phase = Phase::Title;
    int titles = 0;
    int stageIntros = 0;
    int livesLost = 0;
    long frames = 0;      // Play frames shown
    long lifeFrames = 0;  // of the life under way
    bool left = false;
    std::vector<int> menuPresses{};  // pad bits, each pressed on its own menu frame
    int menuFlips = -1;              // -1 until the menu opens; then the pad is the script's
    int pad = 0;
    int titleFlips = 0;  // of the Title after Quit to title
};

int padOf(void* context) {
    const Leaving& leaving = *static_cast<const Leaving*>(context);
    if (leaving.menuFlips >= 0) return leaving.pad;
    if (leaving.phase == Phase::Title) return platform::PadStart;
    if (leaving.phase != Phase::Play || leaving.frames >= PlayedFrames) return 0;
    return leaving.pads[static_cast<size_t>(leaving.frames)];
}

void phaseBegins(void* context, Phase phase) {
    Leaving& leaving = *static_cast<Leaving*>(context);
    leaving.phase = phase;
    leaving.titles += phase == Phase::Title ? 1 : 0;
    leaving.stageIntros += phase == Phase::StageIntro ? 1 : 0;
    if (phase == Phase::Miss) leaving.livesLost += 1;
    if (phase == Phase::Play) leaving.lifeFrames = 0;
    leaving.recorded.phaseBegins(&leaving.recording, phase);
}

void frameShown(void* context, const PlayFrameView& view) {
    Leaving& leaving = *static_cast<Leaving*>(context);
    leaving.frames += 1;
    leaving.lifeFrames += 1;
    leaving.recorded.playFrameShown(&leaving.recording, view);
}

void quitFrame(void* context, const PlayFrameView& view) {
    Leaving& leaving = *static_cast<Leaving*>(context);
    leaving.recorded.playFrameQuit(&leaving.recording, view);
}

bool due(const Leaving& leaving) {
    const QuitCase& c = leaving.quitCase;
    return !leaving.left && leaving.phase == c.in && leaving.livesLost == c.livesLost &&
           (c.in != Phase::Play || leaving.lifeFrames == c.afterFrames);
}

// The way out is taken during the next frame. The menu's first frame takes
// every key as held, so each of its flips first lets everything go and every
// other one presses the next choice.
void onFlip(void* context) {
    Leaving& leaving = *static_cast<Leaving*>(context);
    if (leaving.titles > 1 && ++leaving.titleFlips == TitleFramesShown) headless::closeWindow();
    if (leaving.menuFlips >= 0) {
        const int step = leaving.menuFlips++;
        headless::setKey(platform::KeyEscape, false);
        leaving.pad = 0;
        const size_t press = static_cast<size_t>(step / 2);
        if (step % 2 == 0) return;
        if (press < leaving.menuPresses.size()) leaving.pad = leaving.menuPresses[press];
        return;
    }
    if (!due(leaving)) return;
    leaving.left = true;
    switch (leaving.quitCase.way) {
    case Way::WindowClosed:
        headless::closeWindow();
        return;
    case Way::EscapeHeld:
        headless::setKey(platform::KeyEscape, true);
        return;
    case Way::MenuQuit:
        leaving.menuPresses = {platform::PadUp, platform::PadStart};
        break;
    case Way::MenuQuitToTitle:
        leaving.menuPresses = {platform::PadDown, platform::PadDown, platform::PadStart};
        break;
    }
    headless::setKey(platform::KeyEscape, true);
    leaving.menuFlips = 0;
}

bool opensMenu(Way way) { return way == Way::MenuQuit || way == Way::MenuQuitToTitle; }

class ReplayQuit : public testing::TestWithParam<QuitCase> {};

TEST_P(ReplayQuit, EndsOnTheStateTheToolComputesToo) {
    const QuitCase& c = GetParam();
    Leaving leaving{c, {}, {}};
    Replay autoplayed;
    std::string message;
    ASSERT_TRUE(
        loadReplayFile(std::string(VESK_REPLAY_CORPUS) + "/won.replay", autoplayed, message))
        << message;
    leaving.pads = autoplayed.pads;
    leaving.recorded = recordingHooks(leaving.recording);

    test_support::TempDir home;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(VESK_BUILD_ROOT);
    ASSERT_EQ(setenv("XDG_DATA_HOME", home.path().c_str(), 1), 0);
    PlayerKeep keep;
    const std::string data = platform::playerFolder(platform::PlayerFolder::Data);
    loadKeptHighScore(data, true, keep.highScore);
    keep.settings.settings.escape = opensMenu(c.way) ? EscapeKey::OpensMenu : EscapeKey::Quits;
    leaving.recording.keptHighScore = &keep.highScore;
    headless::reset();
    headless::setDrawingSkipped(true);
    headless::setPadSource(&padOf, &leaving);
    headless::setFlipHook(&onFlip, &leaving);
    GameHooks hooks{&leaving, &phaseBegins, &frameShown, nullptr};
    hooks.playFrameQuit = &quitFrame;
    EXPECT_EQ(runWholeGame(WindowModeWindowed, &hooks, 0, &keep), 0);
    shelveUnfinishedGame(leaving.recording);
    const std::vector<BestGame> best = keptBestGames(data);  // of the data/ here
    headless::reset();
    std::filesystem::current_path(before);
    unsetenv("XDG_DATA_HOME");

    ASSERT_TRUE(leaving.left);
    // Leaving by Quit to title shows the Title, until the window closes.
    EXPECT_EQ(leaving.stageIntros, c.in == Phase::Miss ? c.livesLost : 1 + c.livesLost);
    EXPECT_EQ(leaving.titleFlips, c.way == Way::MenuQuitToTitle ? TitleFramesShown : 0);

    const std::vector<std::string> shelf = platform::filesInFolder(data + "/replays");
    ASSERT_EQ(shelf.size(), 1u);
    Replay kept;
    ASSERT_TRUE(loadReplayFile(data + "/replays/" + shelf[0], kept, message)) << message;
    // Held Escape and the closed window end the run in a Play frame's quit
    // check: that frame is the replay's last.
    const bool inQuitCheck = c.in == Phase::Play && !opensMenu(c.way);
    EXPECT_EQ(kept.end.frames, leaving.frames + (inQuitCheck ? 1 : 0));
    EXPECT_EQ(kept.end.result, ReplayResult::Quit);
    EXPECT_GT(kept.end.score, 0);
    const test_support::Finished verified =
        test_support::runProgram({VESK_TRACE_PROGRAM, "--root", VESK_BUILD_ROOT, "--replay",
                                  data + "/replays/" + shelf[0], "--verify"});
    EXPECT_EQ(verified.status, 0) << verified.errors;
    EXPECT_EQ(verified.lines, std::vector<std::string>{"OK " + endLine(kept.end)});

    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].score, kept.end.score);
    EXPECT_EQ(best[0].replay, shelf[0]);
}

constexpr QuitCase Cases[] = {
    {"WindowClosedInPlay", Way::WindowClosed, Phase::Play, 0, 200},
    {"WindowClosedInTheMissAfterBeingCaught", Way::WindowClosed, Phase::Miss, 1, 0},
    {"EscapeHeldInPlay", Way::EscapeHeld, Phase::Play, 0, 200},
    {"EscapeHeldAfterALostLife", Way::EscapeHeld, Phase::Play, 1, 100},
    {"MenuQuitInPlay", Way::MenuQuit, Phase::Play, 0, 200},
    {"MenuQuitAfterALostLife", Way::MenuQuit, Phase::Play, 1, 100},
    {"MenuQuitInTheStageIntroAfterALostLife", Way::MenuQuit, Phase::StageIntro, 1, 0},
    {"MenuQuitToTitleAfterALostLife", Way::MenuQuitToTitle, Phase::Play, 1, 100},
};

INSTANTIATE_TEST_SUITE_P(Ways, ReplayQuit, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<QuitCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game_test
