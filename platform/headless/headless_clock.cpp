// The virtual clock: it moves only through wait() and flips, and never
// sleeps. Sounds move with it by the exact number of mixer frames for the
// time passed since clock 0, so rounding never drifts.
#include "platform/core.h"
#include "platform/headless/headless_state.h"
#include "platform/platform.h"

void headless::internal::advanceClock(int64_t ms) {
    State& current = state();
    current.clockMs += ms;
    const int64_t framesByNow = current.clockMs * platform::core::MixRate / 1000;
    int64_t frames = framesByNow - current.mixedFrames;
    current.mixedFrames = framesByNow;
    constexpr int64_t Step = int64_t{1} << 30;
    for (; frames > Step; frames -= Step) platform::core::mixerAdvance(static_cast<int>(Step));
    platform::core::mixerAdvance(static_cast<int>(frames));
}

int64_t headless::clock() { return internal::state().clockMs; }

void headless::setFlipCost(int ms) { internal::state().flipCost = ms > 0 ? ms : 0; }

int platform::milliseconds() { return static_cast<int>(headless::internal::state().clockMs); }

// The virtual clock never sleeps: every rate plays alike.
void platform::setClockRate(int) {}

// A negative wait returns at once.
void platform::wait(int ms) {
    if (ms > 0) headless::internal::advanceClock(ms);
}
