// The autoplayer at the game's pad: it follows the real game flow through
// the game's hooks, chooses the pad bits of every frame from what the last
// frame showed, and keeps a record of every stage played.
#pragma once

#include <cstdint>

#include "game/data_files.h"
#include "game/flow/game_flow.h"

namespace autoplay {

constexpr int StageCount = data_files::StageCount;

struct StageRecord {
    int stage;   // 1..8
    int frames;  // Play frames used, those of lost lives included
    int catches;
    int misses;
    int flashes;   // flash pickups taken
    int timeLeft;  // the panel's time when the stage was cleared, or when play stopped
    bool cleared;
};

// OneStage stops after the first stage is cleared or the game is lost;
// WholeGame plays on to the Title that follows the End of game.
enum class RunLength { OneStage, WholeGame };

struct RunReport {
    StageRecord stages[StageCount];
    int stagesBegun;
    bool reachedEnding;
    bool gameOver;     // the End of game began
    bool backAtTitle;  // and the Title came after it
};

struct Autoplayer {
    RunLength length;
    int firstStage;  // the stage the game's stage 1 really is (a single stage played as stage 1)
    RunReport report;
    Phase phase;  // the phase the game announced last
    // The game's objects as the last Play frame showed them; null before it.
    const Player* player;
    const Creatures* creatures;
    const StageMap* map;
    const SidePanel* panel;
    int lastFlashState;
    bool stopped;
    // A sloppier player for measuring how forgiving the stages are: with a
    // seed other than 0, about one Play frame in 16 its choice is dropped and
    // the player simply walks on.
    uint32_t slipSeed;
    // A player who starts the game and never moves, and so loses every life.
    bool standsStill;
};

Autoplayer makeAutoplayer(RunLength length, int firstStage, uint32_t slipSeed = 0);

// Hooks for runGame that feed the autoplayer; `autoplayer` is their context.
GameHooks hooksFor(Autoplayer& autoplayer);

// The pad bits for the frame being played: the start input on the Title
// (none once back at the Title after the End of game), the chosen
// directions in Play.
int padFor(Autoplayer& autoplayer);

// The record of the stage being played (the panel's stage), or null.
StageRecord* currentRecord(Autoplayer& autoplayer);

}  // namespace autoplay
