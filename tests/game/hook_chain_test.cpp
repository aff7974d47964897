// Two observers chained for one run: every hook reaches both, the run stops
// when either says so, and a seek is taken from whichever offers one.
#include "game/flow/hook_chain.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records the hooks that reach it and holds the answers it gives: carriesOn for carryOn, offers
// for resumeFrom.
struct Observer {
    std::string calls;
    bool carriesOn = true;
    const PlayState* offers = nullptr;
};

Observer& observer(void* context) { return *static_cast<Observer*>(context); }

// The lambdas capture nothing, so they convert to plain function pointers and reach the observer
// through the context. The observer must therefore outlive the hooks. resumeFrom leaves no entry
// in calls.
GameHooks hooksOf(Observer& o) {
    return GameHooks{&o,
                     [](void* c, Phase) { observer(c).calls += "phase "; },
                     [](void* c, const PlayFrameView&) { observer(c).calls += "shown "; },
                     [](void* c) {
                         observer(c).calls += "carryOn ";
                         return observer(c).carriesOn;
                     },
                     [](void* c) { return observer(c).offers; },
                     [](void* c, const PlayFrameView&) { observer(c).calls += "quit "; }};
}

// Members are initialised in the order declared, and each step needs the one before: the
// observers, the chain holding their addresses, then the hooks made from the chain. GoogleTest
// builds a new fixture for each test, so both logs start empty.
struct HookChainTest : ::testing::Test {
    Observer first, then;
    HookChain chain{hooksOf(first), hooksOf(then)};
    GameHooks hooks = chainedHooks(chain);
    PlayState state{};
    PlayFrameView view{state.player, state.panel, state.creatures, state.map, 0, 0};
};

TEST_F(HookChainTest, EveryCallReachesBothInOrder) {
    hooks.phaseBegins(hooks.context, Phase::Play);
    hooks.playFrameShown(hooks.context, view);
    hooks.playFrameQuit(hooks.context, view);
    EXPECT_TRUE(hooks.carryOn(hooks.context));
    // Each observer has its own log, so the two strings show the order of the hooks, not which
    // observer was called first.
    EXPECT_EQ(first.calls, "phase shown quit carryOn ");
    EXPECT_EQ(then.calls, "phase shown quit carryOn ");
}

TEST_F(HookChainTest, EitherEndsTheRun) {
    then.carriesOn = false;
    EXPECT_FALSE(hooks.carryOn(hooks.context));
    first.carriesOn = false;
    then.carriesOn = true;
    EXPECT_FALSE(hooks.carryOn(hooks.context));
    // Its one entry comes from the first carryOn above; the second stopped at first.
    EXPECT_EQ(then.calls, "carryOn ") << "the second is not asked once the first said no";
}

TEST_F(HookChainTest, ResumesFromTheFirstStateOffered) {
    PlayState later{};
    EXPECT_EQ(hooks.resumeFrom(hooks.context), nullptr);
    then.offers = &later;
    EXPECT_EQ(hooks.resumeFrom(hooks.context), &later);
    first.offers = &state;
    // Both offer a state now, and the first observer's wins.
    EXPECT_EQ(hooks.resumeFrom(hooks.context), &state);
}

TEST_F(HookChainTest, MissingHooksAreSkipped) {
    // Only the context is set for the first observer. A missing carryOn counts as consent, leaving
    // the answer to the second, and a missing resumeFrom offers nothing.
    HookChain partial{GameHooks{&first, nullptr, nullptr, nullptr}, hooksOf(then)};
    const GameHooks some = chainedHooks(partial);
    some.phaseBegins(some.context, Phase::Title);
    EXPECT_TRUE(some.carryOn(some.context));
    EXPECT_EQ(some.resumeFrom(some.context), nullptr);
    EXPECT_EQ(first.calls, "");
    EXPECT_EQ(then.calls, "phase carryOn ");
}

}  // namespace
