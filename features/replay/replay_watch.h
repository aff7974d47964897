// Watching a replay in the real window, with its music and sounds: the
// replay's pad bits are played in place of the player's
// (features/replay/replay_playback.h). Space pauses and goes on, `.` steps one
// Play frame while paused, 1, 2 and 4 choose the speed and 0 as fast as the
// machine can (silent), Left and Right seek five seconds back and forward,
// Home starts it again, Escape (or closing the window) leaves. A thin bar
// along the bottom shows how far it is. At the end the watched game's end
// line goes to stdout.
#pragma once

#include <string>

#include "features/replay/replay_file.h"
#include "game/flow/game_flow.h"
#include "platform/platform.h"

// The watching keys beside Escape: Space, `.`, Home, Left, Right, 1, 2, 4, 0.
inline constexpr int WatchingKeys[] = {platform::KeySpace, platform::KeyPeriod, platform::KeyHome,
                                       platform::KeyLeft,  platform::KeyRight,  platform::Key1,
                                       platform::Key2,     platform::Key4,      platform::Key0};

// The program's exit status: 0 once watched (to its end or left), 2 for a
// file that is not a replay, 3 for a replay of other rules or stage files;
// those two say why on stderr and in a message box.
int watchReplay(int windowMode, const std::string& path);

// Reads the replay at `path` for watching: 0 with its stages the ones played,
// or 2 for a file that is not a replay and 3 for one of other rules or stage
// files, `message` saying why.
int loadReplayToWatch(const std::string& path, Replay& replay, std::string& message);

// How a watch runs the game: with `hooks`, the first Title showing
// `highScore`; returns as runGame does. The programs start a run of their
// own (runGame); the Records screen plays within its run.
struct GameRunner {
    void* context;
    int (*run)(void* context, const GameHooks& hooks, int32_t highScore);
};

// Watches `replay` with the watching keys and progress bar, the game run by
// `runner`: its result (0 once watched to the end or left). `watched` is
// the watched game's end line, "" when it has none.
int watchLoadedReplay(const Replay& replay, const GameRunner& runner, std::string& watched);
