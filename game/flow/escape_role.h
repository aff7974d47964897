// What Escape held does in a run: it quits (the default), or it belongs to
// the pause menu (`escape = menu`: pressed in play it opens the menu,
// pressed on the Title it quits), or, while a replay is watched, it leaves
// the watched game (and the pause keys are not the game's: the watching keys
// pause, features/replay/replay_watch.h).
#pragma once

enum class EscapeRole { Quits, OpensMenu, LeavesWatching };

// Whether Escape held ends what is running.
constexpr bool escapeQuits(EscapeRole role) { return role != EscapeRole::OpensMenu; }
