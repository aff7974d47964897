// The whole run of the game: start-up, the Title, the stages with their
// intros, play, misses and clears, the Ending and the End of game, and back
// to the Title. Both programs' entry points, the tools and the tests run this
// one function.
#pragma once

#include "game/creatures/creatures.h"
#include "game/flow/escape_role.h"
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
// - phaseInstead: asked after carryOn as a phase begins; another phase it
//   gives begins in its place (the editor's test-play goes back to the
//   editor at its first Stage clear or Miss).
struct GameHooks {
    void* context;
    void (*phaseBegins)(void* context, Phase phase);
    void (*playFrameShown)(void* context, const PlayFrameView& view);
    bool (*carryOn)(void* context);
    const PlayState* (*resumeFrom)(void* context) = nullptr;
    void (*playFrameQuit)(void* context, const PlayFrameView& view) = nullptr;
    Phase (*phaseInstead)(void* context, Phase phase) = nullptr;
};

struct GameRun;

// The screens the Title and the pause menu open, which the features supply
// (app/ fills the table). An entry left null is a screen the run does not
// have: its key does nothing. Each is given `context`.
struct GameScreens {
    void* context = nullptr;
    // From the Title (S, R, E, game/flow/title_keys.h): each returns the
    // phase that follows, Phase::Quit when the window was closed.
    Phase (*settings)(void* context, GameRun& run) = nullptr;
    Phase (*records)(void* context, GameRun& run) = nullptr;
    Phase (*editor)(void* context, GameRun& run) = nullptr;
    // From the pause menu: true when the window was closed meanwhile.
    bool (*pauseSettings)(void* context, GameRun& run) = nullptr;
    // The Title's pack line: set up as each Title begins; given each
    // frame's pad, true when other stages are played now; drawn over the
    // Title's picture.
    void (*startPackLine)(void* context, GameRun& run) = nullptr;
    bool (*choosePack)(void* context, GameRun& run, int pad) = nullptr;
    void (*drawPackLine)(void* context) = nullptr;
};

// What a run is given. The first Title shows `highScore` (the kept one, or
// a replay's start); later ones the run's own.
struct GameSetup {
    int windowMode = WindowModeWindowed;
    const GameHooks* hooks = nullptr;
    int32_t highScore = 0;
    EscapeRole escape = EscapeRole::Quits;
    int windowScale = 1;  // as platform::setWindowScale takes it
    GameScreens screens;
};

// -1 when the library cannot start, 0 when the user quits.
int runGame(const GameSetup& setup);
