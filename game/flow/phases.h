// The phases of a game run. Each phase function runs its phase to the end and
// returns the phase that follows, or Phase::Quit when the user has closed the
// window or held Escape (or an observer stopped the run).
#pragma once

#include "game/data_files.h"
#include "game/flow/game_flow.h"

// What the phases share over one run: the four game objects (plain locals of
// runGame), the pictures each Title loads, the sound of the current phase
// and the high score carried from one game to the next, what Escape does,
// and the screens the features supply.
struct GameRun {
    StageMap& map;
    Creatures& creatures;
    SidePanel& panel;
    Player& player;
    const GameHooks* hooks;
    int words[data_files::WordSheet.cells];  // banner strips: intro, clear, end of game
    int endingImage;
    int black;
    int phaseSound;  // the music or jingle the current phase started
    int carriedHighScore;
    int pausedImage;  // the word over a paused game; -1 until the first pause
    bool pauseHeld;   // the pause key was held at the last look
    bool escapeHeld;  // Escape or the menu button was held at the last look (pause menu)
    EscapeRole escape;
    const GameScreens& screens;
};

Phase runTitle(GameRun& run);
Phase runStageIntro(GameRun& run);
Phase runPlay(GameRun& run);
Phase runStageClear(GameRun& run);
Phase runMiss(GameRun& run);
Phase runEnding(GameRun& run);
Phase runEndOfGame(GameRun& run);

// The phases from the Title until one ends the run: runGame's, and a replay
// watched from the Records screen on the same run.
void playPhases(GameRun& run);
