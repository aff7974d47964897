// Two observers of one run: a tool's own, and one it reuses (the
// autoplayer's, say), each with its own context.
#pragma once

#include "game/flow/game_flow.h"

// Every call goes to `first`, then to `then`; the run carries on while both
// say so, resumes from the first state either offers, and begins the first
// other phase either gives. A hook either
// leaves null is skipped (a missing carryOn says yes).
struct HookChain {
    GameHooks first;
    GameHooks then;
};

// The hooks to give runGame; `chain` must outlive the run.
GameHooks chainedHooks(HookChain& chain);
