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

// The phases of a game run, in the order a game goes through them, then the
// screens the Title opens (Settings, Records, Editor), and Quit, the end of the run.
enum class Phase {
    Title,
    StageIntro,
    Play,
    StageClear,
    Miss,
    Ending,
    EndOfGame,
    Settings,
    Records,
    Editor,
    Quit
};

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

// The four game objects, copied whole (they are plain structs): what a
// watched replay goes back to when it seeks.
struct PlayState {
    Player player;
    StageMap map;
    Creatures creatures;
    SidePanel panel;
};

// Observers for tools and tests. The game itself runs with none. Each may be
// null.
// - phaseBegins: every phase as it begins, before it does anything, and Quit
//   last however the run ends (the objects as the last phase left them). A
//   Play frame ending in the last catch or a miss is followed by its phase.
// - playFrameShown: after every Play frame's flip, pacing and quit check.
// - carryOn: asked after every phase's beginning and after every Play frame
//   that the Play goes on from; when it returns false the run ends as if the
//   user had quit (end library, result 0).
// - resumeFrom: asked after carryOn whenever play goes on; a state it gives
//   (one that an earlier Play frame of this run left) is copied over the
//   four game objects by the game itself, and play goes on from there. The
//   observers never write the objects. Watching a replay seeks through it.
// - playFrameQuit: a Play frame whose quit check ends the run, as
//   playFrameShown would have shown it: the recorder's game ends there.
struct GameHooks {
    void* context;
    void (*phaseBegins)(void* context, Phase phase);
    void (*playFrameShown)(void* context, const PlayFrameView& view);
    bool (*carryOn)(void* context);
    const PlayState* (*resumeFrom)(void* context) = nullptr;
    void (*playFrameQuit)(void* context, const PlayFrameView& view) = nullptr;
};

struct PlayerKeep;

// -1 when the library cannot start, 0 when the user quits. The first Title
// shows `highScore` (the kept one, or a replay's start); later ones the
// run's own. `keep`: the player's settings, which the Settings screen
// changes and saves, and the kept high score it may reset; without one the
// screen starts from the defaults and saves nothing.
int runGame(int windowMode, const GameHooks* hooks = nullptr, int32_t highScore = 0,
            PlayerKeep* keep = nullptr);
