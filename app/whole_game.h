// The whole game: the run given every screen the features supply (Settings,
// Records, the editor with its session, the Title's pack line) and the
// player's window scale and Escape. What the programs, the tools and the
// tests run.
#pragma once

#include "game/flow/game_flow.h"

struct PlayerKeep;

// -1 when the library cannot start, 0 when the user quits. The first Title
// shows `highScore` (the kept one, or a replay's start); later ones the
// run's own. `keep`: the player's settings, which the Settings screen
// changes and saves, and the kept high score it may reset; without one the
// run starts from the defaults and the screen saves nothing.
int runWholeGame(int windowMode, const GameHooks* hooks = nullptr, int32_t highScore = 0,
                 PlayerKeep* keep = nullptr);
