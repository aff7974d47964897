#include "game/flow/game_flow.h"

#include "app/player_keep.h"
#include "features/editor/test_play.h"
#include "game/flow/frame_pacing.h"
#include "game/flow/observers.h"
#include "game/flow/phases.h"
#include "platform/platform.h"

namespace {

Phase runPhase(GameRun& run, Phase phase) {
    if (testPlayEndsAt(run, phase)) {
        return endTestPlay(run, phase);
    }
    switch (phase) {
    case Phase::Title:
        return runTitle(run);
    case Phase::StageIntro:
        return runStageIntro(run);
    case Phase::Play:
        return runPlay(run);
    case Phase::StageClear:
        return runStageClear(run);
    case Phase::Miss:
        return runMiss(run);
    case Phase::Ending:
        return runEnding(run);
    case Phase::EndOfGame:
        return runEndOfGame(run);
    case Phase::Settings:
        return runSettings(run);
    case Phase::Records:
        return runRecords(run);
    case Phase::Editor:
        return runEditor(run);
    case Phase::Quit:
        break;
    }
    return Phase::Quit;
}

}  // namespace

void playPhases(GameRun& run) {
    Phase phase = Phase::Title;
    while (phase != Phase::Quit) {
        phase = announcePhase(run, phase) ? runPhase(run, phase) : Phase::Quit;
    }
    announceRunEnds(run);
}

// Start-up, then Title -> Stage intro -> Play -> (Stage clear or Miss) -> ...
// -> Ending -> End of game -> Title, until the user closes the window or
// holds Escape.
int runGame(int windowMode, const GameHooks* hooks, int32_t highScore, PlayerKeep* keep) {
    PlayerKeep defaults;
    PlayerKeep& kept = keep != nullptr ? *keep : defaults;
    setEscapeQuits(kept.settings.settings.escape == EscapeKey::Quits);
    platform::setWindowTitle("Vesk Mirel");
    platform::setScreenMode(640, 480, 16, 60);
    platform::setWindowMode(windowMode);
    platform::setWindowScale(kept.settings.settings.windowScale);
    if (platform::startLibrary() != 0) {
        return -1;
    }
    platform::setTransparentColour(255, 0, 255);
    platform::drawToBackBuffer();

    // The game objects live for the whole run and are set up again at every
    // Title. Value-initialised, so what the game reads only after setting it
    // (such as the flash counter) starts at 0 for any observer.
    StageMap map{};
    Creatures creatures{};
    SidePanel panel{};
    Player player{};
    // The editor's stage and history stay from one visit to the next within
    // the run. Kept off the stack, which is small in the browser; a run
    // starts it unopened.
    static EditorSession editor;
    editor.opened = false;
    editor.testPlaying = false;
    GameRun run{map, creatures, panel, player, hooks, {-1, -1, -1}, -1,    0,
                -1,  0,         -1,    false,  &kept, true,         editor};

    run.black = platform::colourOf(0, 0, 0);
    run.carriedHighScore = highScore;
    playPhases(run);
    abandonTestPlay(run);
    platform::endLibrary();
    return 0;
}
