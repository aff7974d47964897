// The editor's test-play: the edited stage played as stage 1 of a game of
// one stage through the game's own phases, and back to the editor at its
// first Stage clear or Miss. The observers see it as any game; the editor
// records it itself (game/flow/observers.cpp), and the run, when it clears
// the stage, becomes the stage's solution: a replay of a game whose stage 1
// is the edited stage. The players' recorders leave it out (it names stage
// files the installed game does not have).
#pragma once

#include "game/flow/phases.h"

// Sets up a game of the edited stage; false, with the editor's message
// saying why, when the stage is broken or cannot be written.
bool beginTestPlay(GameRun& run);
// True for the phase that ends a test-play under way.
bool testPlayEndsAt(const GameRun& run, Phase phase);
// Ends it at that phase: proven when it is a Stage clear. Returns the editor.
Phase endTestPlay(GameRun& run, Phase phase);
// The run ends during a test-play (a quit), or the pause menu leaves it for
// the Title: the stages played are put back.
void abandonTestPlay(GameRun& run);
