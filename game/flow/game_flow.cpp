#include "game/flow/game_flow.h"

#include "game/flow/observers.h"
#include "game/flow/phases.h"
#include "platform/platform.h"

namespace {

// A screen the run was not given is left at once, for the Title.
Phase runScreen(GameRun& run, Phase (*screen)(void* context, GameRun& run)) {
    return screen != nullptr ? screen(run.screens.context, run) : Phase::Title;
}

Phase runPhase(GameRun& run, Phase phase) {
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
        return runScreen(run, run.screens.settings);
    case Phase::Records:
        return runScreen(run, run.screens.records);
    case Phase::Editor:
        return runScreen(run, run.screens.editor);
    case Phase::Quit:
        break;
    }
    return Phase::Quit;
}

}  // namespace

void playPhases(GameRun& run) {
    Phase phase = Phase::Title;
    while (phase != Phase::Quit) {
        if (!announcePhase(run, phase)) break;
        const Phase instead = phaseInstead(run, phase);
        phase = instead != phase ? instead : runPhase(run, phase);
    }
    announceRunEnds(run);
}

// Start-up, then Title -> Stage intro -> Play -> (Stage clear or Miss) -> ...
// -> Ending -> End of game -> Title, until the user closes the window or
// holds Escape.
int runGame(const GameSetup& setup) {
    platform::setWindowTitle("Vesk Mirel");
    platform::setScreenMode(640, 480, 16, 60);
    platform::setWindowMode(setup.windowMode);
    platform::setWindowScale(setup.windowScale);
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
    GameRun run{map, creatures, panel, player, setup.hooks, {-1, -1, -1}, -1,           0,
                -1,  0,         -1,    false,  true,        setup.escape, setup.screens};

    run.black = platform::colourOf(0, 0, 0);
    run.carriedHighScore = setup.highScore;
    playPhases(run);
    platform::endLibrary();
    return 0;
}
