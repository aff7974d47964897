// What tools and tests see of a run through GameHooks. With no hooks every
// call here does nothing and the run carries on.
#pragma once

#include "game/flow/phases.h"

// Tells the observers that `phase` begins and asks whether the run goes on.
bool announcePhase(const GameRun& run, Phase phase);
// Tells the observers that the run ends (Phase::Quit), the game objects still
// as the last phase left them.
void announceRunEnds(const GameRun& run);
// After a Play frame's flip, pacing and quit check.
void reportPlayFrame(const GameRun& run, int pad, int result);
// A Play frame whose quit check ends the run.
void reportQuitFrame(const GameRun& run, int pad, int result);
// The phase to begin in place of `phase`: `phase` itself unless an observer
// gives another.
Phase phaseInstead(const GameRun& run, Phase phase);
// Asks whether the run goes on.
bool carryOn(const GameRun& run);
// Play goes on from the state the observers give, if they give one.
void resumeIfAsked(GameRun& run);
