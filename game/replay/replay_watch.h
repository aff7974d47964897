// Watching a replay in the real window, with its music and sounds: the
// replay's pad bits are played in place of the player's
// (game/replay/replay_playback.h). Space pauses and goes on, `.` steps one
// Play frame while paused, 1, 2 and 4 choose the speed and 0 as fast as the
// machine can (silent), Left and Right seek five seconds back and forward,
// Home starts it again, Escape (or closing the window) leaves. A thin bar
// along the bottom shows how far it is. At the end the watched game's end
// line goes to stdout.
#pragma once

#include <string>

// The program's exit status: 0 once watched (to its end or left), 2 for a
// file that is not a replay, 3 for a replay of other rules or stage files;
// those two say why on stderr and in a message box.
int watchReplay(int windowMode, const std::string& path);
