/*
 * Calls the run's optional hooks, testing the table and then the entry for null, with a neutral
 * result when either is missing. Frame hooks get a view that refers to the live game objects, so
 * an observer keeping a frame must copy the objects, not the view.
 */
#include "game/flow/observers.h"

bool announcePhase(const GameRun& run, Phase phase) {
    if (run.hooks != nullptr && run.hooks->phaseBegins != nullptr) {
        run.hooks->phaseBegins(run.hooks->context, phase);
    }
    // Asked even when phaseBegins is null; on false, playPhases leaves its loop before the phase
    // runs.
    return carryOn(run);
}

// However the run ends (a quit check, the pause menu's Quit, an observer),
// a recorder still finds the objects here to end its game on.
void announceRunEnds(const GameRun& run) {
    if (run.hooks != nullptr && run.hooks->phaseBegins != nullptr) {
        run.hooks->phaseBegins(run.hooks->context, Phase::Quit);
    }
}

void reportPlayFrame(const GameRun& run, int pad, int result) {
    const PlayFrameView view{run.player, run.panel, run.creatures, run.map, pad, result};
    if (run.hooks == nullptr || run.hooks->playFrameShown == nullptr) {
        return;
    }
    run.hooks->playFrameShown(run.hooks->context, view);
}

void reportQuitFrame(const GameRun& run, int pad, int result) {
    const PlayFrameView view{run.player, run.panel, run.creatures, run.map, pad, result};
    if (run.hooks == nullptr || run.hooks->playFrameQuit == nullptr) {
        return;
    }
    run.hooks->playFrameQuit(run.hooks->context, view);
}

Phase phaseInstead(const GameRun& run, Phase phase) {
    if (run.hooks == nullptr || run.hooks->phaseInstead == nullptr) {
        return phase;
    }
    // A different phase is not run directly: playPhases loops round with it, so it is announced
    // and may be replaced in turn.
    return run.hooks->phaseInstead(run.hooks->context, phase);
}

bool carryOn(const GameRun& run) {
    if (run.hooks == nullptr || run.hooks->carryOn == nullptr) {
        return true;
    }
    return run.hooks->carryOn(run.hooks->context);
}

void resumeIfAsked(GameRun& run) {
    if (run.hooks == nullptr || run.hooks->resumeFrom == nullptr) {
        return;
    }
    if (const PlayState* state = run.hooks->resumeFrom(run.hooks->context)) {
        // Assigns through GameRun's references, so runGame's own objects change; the run's other
        // fields, such as phaseSound and carriedHighScore, keep their values.
        run.player = state->player;
        run.map = state->map;
        run.creatures = state->creatures;
        run.panel = state->panel;
    }
}
