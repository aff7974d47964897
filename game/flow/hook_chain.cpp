/*
 * Merges two observers into one GameHooks table whose context is the HookChain itself. Each
 * forwarding function casts that context back and tries `first` before `then`, handing each hook
 * its own table's context. Notifications reach both, while questions stop at the first deciding
 * answer.
 */
#include "game/flow/hook_chain.h"

#include <initializer_list>

namespace {

void phaseBeginsInBoth(void* context, Phase phase) {
    const HookChain& chain = *static_cast<const HookChain*>(context);
    // The braced list copies both tables, but they hold only pointers, so the contexts stay
    // shared.
    for (const GameHooks& hooks : {chain.first, chain.then}) {
        if (hooks.phaseBegins != nullptr) hooks.phaseBegins(hooks.context, phase);
    }
}

void playFrameShownToBoth(void* context, const PlayFrameView& view) {
    const HookChain& chain = *static_cast<const HookChain*>(context);
    for (const GameHooks& hooks : {chain.first, chain.then}) {
        if (hooks.playFrameShown != nullptr) hooks.playFrameShown(hooks.context, view);
    }
}

bool bothCarryOn(void* context) {
    const HookChain& chain = *static_cast<const HookChain*>(context);
    for (const GameHooks& hooks : {chain.first, chain.then}) {
        // A no from `first` ends the asking, so `then` does not see that call.
        if (hooks.carryOn != nullptr && !hooks.carryOn(hooks.context)) return false;
    }
    return true;
}

void playFrameQuitToBoth(void* context, const PlayFrameView& view) {
    const HookChain& chain = *static_cast<const HookChain*>(context);
    for (const GameHooks& hooks : {chain.first, chain.then}) {
        if (hooks.playFrameQuit != nullptr) hooks.playFrameQuit(hooks.context, view);
    }
}

// The first state offered wins.
const PlayState* firstResumeFrom(void* context) {
    const HookChain& chain = *static_cast<const HookChain*>(context);
    for (const GameHooks& hooks : {chain.first, chain.then}) {
        if (hooks.resumeFrom == nullptr) continue;
        if (const PlayState* state = hooks.resumeFrom(hooks.context)) return state;
    }
    return nullptr;
}

// The first other phase given wins.
Phase firstPhaseInstead(void* context, Phase phase) {
    const HookChain& chain = *static_cast<const HookChain*>(context);
    for (const GameHooks& hooks : {chain.first, chain.then}) {
        if (hooks.phaseInstead == nullptr) continue;
        const Phase instead = hooks.phaseInstead(hooks.context, phase);
        // Getting the same phase back means no preference: if `first` answers Miss for Miss and
        // `then` answers Editor, Editor begins.
        if (instead != phase) return instead;
    }
    return phase;
}

}  // namespace

GameHooks chainedHooks(HookChain& chain) {
    // The entries follow GameHooks' member order. None is null, so null hooks are dealt with per
    // call above.
    return GameHooks{&chain,          phaseBeginsInBoth,   playFrameShownToBoth, bothCarryOn,
                     firstResumeFrom, playFrameQuitToBoth, firstPhaseInstead};
}
