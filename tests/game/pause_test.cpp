// Pausing: a game paused in its Stage intro and ten times in play records
// the very replay of the same game never paused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/whole_game.h"
#include "features/replay/replay_recorder.h"
#include "game/flow/game_flow.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace game_test {
namespace {

constexpr long Frames = 1000;
constexpr int Pauses = 1 + 10;  // the intro's, then every hundredth Play frame's
constexpr int FlipsPaused = 5;

// Plays the first Frames Play frames of the corpus's quit replay, pausing
// in the Stage intro and after every hundredth Play frame when `pausing`.
struct PausedGame {
    Replay pads;
    bool pausing = false;
    ReplayRecorder recorder;
    Phase phase = Phase::Title;
    long frames = 0;
    enum class Key { Idle, PressAtFlip, Pressed, Released, Resuming } key = Key::Idle;
    int flipsPaused = 0;
    int pauses = 0;
};

int padOf(void* context) {
    const PausedGame& game = *static_cast<const PausedGame*>(context);
    if (game.phase == Phase::Title) return platform::PadStart;
    if (game.phase != Phase::Play) return 0;
    const auto frame = static_cast<size_t>(game.frames);
    return frame < game.pads.pads.size() ? game.pads.pads[frame] : 0;
}

void notePhase(void* context, Phase phase) {
    PausedGame& game = *static_cast<PausedGame*>(context);
    game.phase = phase;
    recordPhase(game.recorder, phase);
    if (game.pausing && phase == Phase::StageIntro) game.key = PausedGame::Key::PressAtFlip;
}

void noteFrame(void* context, const PlayFrameView& view) {
    PausedGame& game = *static_cast<PausedGame*>(context);
    recordPlayFrame(game.recorder, view);
    game.frames += 1;
    if (game.pausing && game.frames % 100 == 50) {
        headless::setKey(platform::KeyPause, true);
        game.key = PausedGame::Key::Pressed;
    }
}

// The intro's first frame shows with the key pressed. Each flip while
// paused: the key let go, then pressed again after a few flips; the flip
// after that is the next frame's.
void noteFlip(void* context) {
    PausedGame& game = *static_cast<PausedGame*>(context);
    switch (game.key) {
    case PausedGame::Key::Idle:
        return;
    case PausedGame::Key::PressAtFlip:
        headless::setKey(platform::KeyPause, true);
        game.key = PausedGame::Key::Pressed;
        return;
    case PausedGame::Key::Pressed:
        headless::setKey(platform::KeyPause, false);
        game.key = PausedGame::Key::Released;
        game.pauses += 1;
        game.flipsPaused = 0;
        return;
    case PausedGame::Key::Released:
        if (++game.flipsPaused == FlipsPaused) {
            headless::setKey(platform::KeyPause, true);
            game.key = PausedGame::Key::Resuming;
        }
        return;
    case PausedGame::Key::Resuming:
        headless::setKey(platform::KeyPause, false);
        game.key = PausedGame::Key::Idle;
        return;
    }
}

// Stopping the run, the recorder keeps the state the game is quit on.
bool carryOnPlaying(void* context) {
    PausedGame& game = *static_cast<PausedGame*>(context);
    if (game.frames < Frames) return true;
    recordStop(game.recorder);
    return false;
}

std::string recordedGame(PausedGame& game) {
    std::ifstream file(std::string(VESK_REPLAY_CORPUS) + "/quit.replay");
    std::stringstream text;
    text << file.rdbuf();
    ReplayError error;
    EXPECT_TRUE(readReplay(text.str(), game.pads, error)) << describe(error);

    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(VESK_BUILD_ROOT);
    headless::reset();
    headless::setDrawingSkipped(true);
    headless::setPadSource(&padOf, &game);
    headless::setFlipHook(&noteFlip, &game);
    const GameHooks hooks{&game, &notePhase, &noteFrame, &carryOnPlaying};
    runWholeGame(WindowModeWindowed, &hooks);
    headless::reset();
    std::filesystem::current_path(home);
    EXPECT_TRUE(finishQuit(game.recorder));
    return replayText(game.recorder.replay);
}

TEST(Pause, AGamePausedInItsIntroAndTenTimesInPlayRecordsTheSameReplay) {
    PausedGame plain;
    PausedGame paused;
    paused.pausing = true;
    const std::string plainReplay = recordedGame(plain);
    const std::string pausedReplay = recordedGame(paused);
    EXPECT_EQ(plain.frames, Frames);
    EXPECT_EQ(paused.pauses, Pauses);
    EXPECT_EQ(pausedReplay, plainReplay);
}

}  // namespace
}  // namespace game_test
