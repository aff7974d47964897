// The editor's test-play: the edited stage played as stage 1 of a game of
// one stage through the game's own phases, and back to the editor at its
// first Stage clear or Miss. The editor observes it through hooks of its own
// chained before the run's (game/flow/hook_chain.h), so the run's observers
// see it as any game; the run, when it clears the stage, becomes the
// stage's solution: a replay of a game whose stage 1 is the edited stage.
// The players' recorders leave it out (it names stage files the installed
// game does not have).
#pragma once

#include "features/editor/editor_session.h"
#include "game/flow/phases.h"

// Sets up a game of the edited stage; false, with the editor's message
// saying why, when the stage is broken or cannot be written.
bool beginTestPlay(EditorSession& session, GameRun& run);
// The hooks that record a test-play under way and end it, for the whole run
// (they do nothing while none is): at its first Stage clear or Miss the
// editor begins in that phase's place (proven at a Stage clear); the Title,
// left for from the pause menu, puts the stages played before it back.
GameHooks testPlayHooks(EditorSession& session);
// The run ended during a test-play (a quit): the stages played are put back.
void abandonTestPlay(EditorSession& session);
