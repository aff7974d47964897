/*
 * Hands a run's frames and events to its optional hooks; a null table or null entry is skipped,
 * and without a carryOn hook the game goes on.
 */
#include "game/phases/observers.h"

void reportPlayFrame(const GameRun& run, int pad, int result) {
    if (run.hooks == nullptr || run.hooks->playFrame == nullptr) {
        return;
    }
    const PlayFrameView view{run.player, run.panel, run.creatures, run.map, pad, result};
    run.hooks->playFrame(run.hooks->context, view);
}

bool carryOnAfter(const GameRun& run, GameEvent event) {
    // The event goes out first, so the carryOn answer can depend on it.
    if (run.hooks != nullptr && run.hooks->event != nullptr) {
        run.hooks->event(run.hooks->context, event);
    }
    return carryOn(run);
}

bool carryOn(const GameRun& run) {
    if (run.hooks == nullptr || run.hooks->carryOn == nullptr) {
        return true;
    }
    return run.hooks->carryOn(run.hooks->context);
}
