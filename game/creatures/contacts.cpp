// Test contacts: what the player's touch does this frame. Pickups first, so
// a frame can both start a flash and catch a vesk or end in a miss; then the
// creatures in slot order, where the first one that decides ends the call.
#include "game/creatures/creatures.h"
#include "game/timing_and_layout.h"
#include "platform/platform.h"

namespace {

// The vesk goes home to wait for its next appearance, or away for good once
// the stage's reserve is used up.
int catchVesk(Creatures& c, int i) {
    if (c.reserve > 0) {
        c.state[i] = Reviving;
        c.reserve -= 1;
    } else {
        c.state[i] = Caught;
        c.reserve = 0;
    }
    c.timer[i] = 0;
    Mover& mover = c.movers[i];
    mover.x = mover.homeX;
    mover.y = mover.homeY;
    mover.vx = 0;
    mover.vy = 0;
    platform::playSound(c.catchSound, platform::PlayOnce, 1);
    c.toCatch -= 1;
    return c.toCatch == 0 ? ContactLastCatch : ContactCatch;
}

}  // namespace

int Creatures::testContacts(Mover player) {
    for (int k = 0; k < pickupCount; ++k) {
        if (!touches(pickupX[k], pickupY[k], player.x, player.y)) continue;
        if (present[k] != 1 || flashState != FlashIdle) continue;
        flashState = FlashBurst;
        flashCounter = BurstStartStrength;
        present[k] = 0;
        platform::playSound(flashSound, platform::PlayOnce, 1);
    }

    for (int i = 0; i < count; ++i) {
        if (!touches(movers[i].x, movers[i].y, player.x, player.y)) continue;
        if (state[i] == Vesk || state[i] == FaintedVesk) return catchVesk(*this, i);
        if (state[i] == Fused) return ContactMiss;
    }
    return ContactNone;
}
