// The life cycle: once per Play frame, right after steering, it runs the
// flash stun, moves the creatures, fuses mirels with the vesks they meet,
// lets mirels put taken pickups back and brings waiting vesks onto the field.
// Four passes in this order, each over the creatures in slot order; every
// change is seen by everything after it in the same frame.
#include "game/creatures/creatures.h"
#include "game/timing_and_layout.h"
#include "platform/platform.h"

namespace {

constexpr int32_t SplitDistance = TileSize;
// A released vesk stays within 0..448 on both axes.
constexpr int32_t ReleaseLimit = FieldSize - TileSize;

int32_t clampToField(int32_t value) {
    if (value < 0) return 0;
    if (value > ReleaseLimit) return ReleaseLimit;
    return value;
}

// One step against the velocity: +32 when moving the negative way, -32 when
// moving the positive way, nothing when still on that axis.
int32_t shiftAgainst(int32_t velocity) {
    if (velocity < 0) return SplitDistance;
    if (velocity > 0) return -SplitDistance;
    return 0;
}

// A fused hunter faints as a mirel and lets out the Absorbed creature with
// the lowest index, whichever hunter it entered, one step behind it.
void split(Creatures& c, int hunter) {
    c.state[hunter] = FaintedMirel;
    c.movers[hunter].speed = MirelSpeed;
    for (int j = 0; j < c.count; ++j) {
        if (c.state[j] != Absorbed) continue;
        const Mover& from = c.movers[hunter];
        c.state[j] = FaintedVesk;
        c.movers[j].x = clampToField(from.x + shiftAgainst(from.vx));
        c.movers[j].y = clampToField(from.y + shiftAgainst(from.vy));
        return;
    }
}

// Every frame of the stun faints everything; in its 181st frame everyone
// wakes and is set to walk left, walls or not.
void stunPass(Creatures& c) {
    for (int i = 0; i < c.count; ++i) {
        if (c.state[i] == Fused) split(c, i);
        if (c.state[i] == Mirel) c.state[i] = FaintedMirel;
        if (c.state[i] == Vesk) c.state[i] = FaintedVesk;
    }
    c.flashCounter += 1;
    if (c.flashCounter <= StunFrames) return;
    c.flashCounter = 0;
    c.flashState = FlashIdle;
    for (int i = 0; i < c.count; ++i) {
        c.movers[i].vx = -c.movers[i].speed;
        c.movers[i].vy = 0;
        if (c.state[i] == FaintedMirel) c.state[i] = Mirel;
        if (c.state[i] == FaintedVesk) c.state[i] = Vesk;
    }
}

// Steering chose the velocities on this frame's wall flags; no wall is
// tested here.
void movementPass(Creatures& c) {
    for (int i = 0; i < c.count; ++i) {
        c.movers[i].x += c.movers[i].vx;
        c.movers[i].y += c.movers[i].vy;
    }
}

// A mirel steps onto the spot of the first vesk it meets, hides it and
// pauses; after the pause the pair is a fused hunter heading up.
void fusionPass(Creatures& c) {
    for (int i = 0; i < c.count; ++i) {
        if (c.state[i] == Mirel) {
            for (int j = 0; j < c.count; ++j) {
                if (c.state[j] != Vesk) continue;
                if (!touches(c.movers[i].x, c.movers[i].y, c.movers[j].x, c.movers[j].y)) continue;
                c.movers[i].x = c.movers[j].x;
                c.movers[i].y = c.movers[j].y;
                c.state[j] = Absorbed;
                c.state[i] = Fusing;
                platform::playSound(c.fusionSound, platform::PlayOnce, 1);
                break;
            }
        }
        if (c.state[i] == Fusing) {
            c.timer[i] += 1;
            if (c.timer[i] > FusingFrames) {
                c.timer[i] = 0;
                c.state[i] = Fused;
                c.movers[i].speed = HunterSpeed;
                c.movers[i].vy = -HunterSpeed;
            }
        }
    }
}

// A mirel on the place of a taken pickup puts it back; a Reviving vesk
// comes out where it waited once its wait is over.
void pickupAndRevivalPass(Creatures& c) {
    for (int i = 0; i < c.count; ++i) {
        Mover& mover = c.movers[i];
        if (c.state[i] == Mirel) {
            for (int k = 0; k < c.pickupCount; ++k) {
                if (c.present[k] == 0 && touches(mover.x, mover.y, c.pickupX[k], c.pickupY[k]))
                    c.present[k] = 1;
            }
        } else if (c.state[i] == Reviving) {
            c.timer[i] += 1;
            if (c.timer[i] > RevivalFrames) {
                c.toAppear -= 1;
                if (c.toAppear < 0) c.toAppear = 0;
                c.state[i] = Vesk;
                mover.speed = VeskSpeed;
                mover.vx = -VeskSpeed;
                mover.vy = 0;
            }
        }
    }
}

}  // namespace

void Creatures::lifeCycle() {
    if (flashState == FlashStun) stunPass(*this);
    if (flashState == FlashIdle) movementPass(*this);
    fusionPass(*this);
    pickupAndRevivalPass(*this);
}
