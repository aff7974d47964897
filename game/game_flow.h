// The whole run of the game: start-up, the Title, the stages with their
// intros, play, misses and clears, the Ending and the End of game, and back
// to the Title. Both programs' entry points, the tools and the tests run this
// one function.
#pragma once

#include "game/creatures/creatures.h"
#include "game/map/stage_map.h"
#include "game/panel/side_panel.h"
#include "game/player.h"

constexpr int WindowModeWindowed = 1;
constexpr int WindowModeFullScreen = 0;

// The game state as a Play frame leaves it (after the flip, pacing and quit
// check, before the exit tests).
struct PlayFrameView {
    const Player& player;
    const SidePanel& panel;
    const Creatures& creatures;
    const StageMap& map;
    int pad;     // the pad bits read in this frame
    int result;  // this frame's contact result
};

enum class GameEvent {
    StageClear,  // the Play frame just shown ended with the last catch
    Miss,        // the Play frame just shown ended in a miss
    Ending,      // the Ending begins
    GameOver,    // the End of game begins
};

// Observers for tools and tests. The game itself runs with none. Each may be
// null. When carryOn returns false the run ends as if the user had quit
// (end library, result 0); it is asked after every Play frame's exit tests
// and after every event.
struct GameHooks {
    void* context;
    void (*playFrame)(void* context, const PlayFrameView& view);
    void (*event)(void* context, GameEvent event);
    bool (*carryOn)(void* context);
};

// -1 when the library cannot start, 0 when the user quits.
int runGame(int windowMode, const GameHooks* hooks = nullptr);
