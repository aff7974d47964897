// The game's clock on SDL: real time at rate 1, faster at 2 and 4, and at 0
// a clock that stands still but for what the game waits (watching a replay
// at its speeds, platform::setClockRate). At rate 1 it is SDL's own tick
// count, as if there were no rates at all.
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

constexpr int MaxRate = 4;
constexpr Uint64 PictureEveryMs = 16;

struct GameClock {
    int rate = 1;
    Uint64 baseGameMs = 0;  // the game's clock when the rate was set
    Uint64 baseRealMs = 0;  // SDL's then
    Uint64 pictureShownMs = 0;
};

GameClock clock;

}  // namespace

Uint64 gameTicks() {
    if (clock.rate == 0) return clock.baseGameMs;
    return clock.baseGameMs +
           (SDL_GetTicks64() - clock.baseRealMs) * static_cast<Uint64>(clock.rate);
}

int clockRate() { return clock.rate; }

void advanceStoppedClock(int ms) {
    if (clock.rate == 0 && ms > 0) clock.baseGameMs += static_cast<Uint64>(ms);
}

bool pictureDue() {
    if (clock.rate == 1) return true;
    const Uint64 now = SDL_GetTicks64();
    if (now - clock.pictureShownMs < PictureEveryMs) return false;
    clock.pictureShownMs = now;
    return true;
}

}  // namespace platform::sdl

namespace platform {

void setClockRate(int rate) {
    if (rate < 0 || rate > sdl::MaxRate) rate = 1;
    if (rate == sdl::clock.rate) return;
    sdl::clock.baseGameMs = sdl::gameTicks();
    sdl::clock.baseRealMs = SDL_GetTicks64();
    const int before = sdl::clock.rate;
    sdl::clock.rate = rate;
    sdl::audioClockRateChanged(before, rate);
}

}  // namespace platform
