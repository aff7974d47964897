// Draw creatures: the creatures, then the pickups over them, then the flash.
// It also keeps the shared animation tick and direction frame, and runs the
// burst: the yellow overlay grows by 16 a frame and hands over to the stun.
//
// The blend mode goes back to none only right before the overlay, so after a
// burst frame everything drawn until the next call (the player, the panel,
// the next frame's field, any screen shown after play stops) is still added
// at that frame's strength. That is how the flash is meant to look.
#include "game/creatures/creatures.h"
#include "game/timing_and_layout.h"
#include "platform/platform.h"

namespace {

// Sheet cells: up 0-1, down 2-3, right 4-5, left 6-7; the odd cell of each
// pair in blink phase 1. A vertical velocity wins over a horizontal one; a
// creature standing still leaves the frame as the last mover set it.
int32_t directionFrame(const Mover& mover, int32_t frame, int blink) {
    if (mover.vx == 0 && mover.vy == 0) return frame;
    if (mover.vx < 0) frame = 6;
    if (mover.vx > 0) frame = 4;
    if (mover.vy < 0) frame = 0;
    if (mover.vy > 0) frame = 2;
    return frame + blink;
}

void drawFainted(const Creatures& c, const Mover& mover, int sheetCell0, int blink) {
    if (c.flashCounter >= FaintBlinkFrom && blink == 1) return;
    platform::drawImage(mover.x, mover.y, sheetCell0, 1);
    platform::drawImage(mover.x, mover.y, c.faintOverlay[blink], 1);
}

// The revive sheet shows in the last 30 frames of the wait, 10 frames a cell.
void drawReviving(const Creatures& c, const Mover& mover, int32_t timer) {
    if (timer >= 171)
        platform::drawImage(mover.x, mover.y, c.reviveSheet[2], 1);
    else if (timer >= 161)
        platform::drawImage(mover.x, mover.y, c.reviveSheet[1], 1);
    else if (timer >= 151)
        platform::drawImage(mover.x, mover.y, c.reviveSheet[0], 1);
}

void drawCreature(const Creatures& c, int i, int blink) {
    const Mover& mover = c.movers[i];
    switch (c.state[i]) {
    case Vesk:
        platform::drawImage(mover.x, mover.y, c.veskSheet[c.dirFrame], 1);
        break;
    case Mirel:
        platform::drawImage(mover.x, mover.y, c.mirelSheet[c.dirFrame], 1);
        break;
    case Fused:
        platform::drawImage(mover.x, mover.y, c.fusedSheet[c.dirFrame], 1);
        break;
    case Fusing:
        platform::drawImage(mover.x, mover.y, c.fusingSheet[c.dirFrame], 1);
        break;
    case FaintedVesk:
        drawFainted(c, mover, c.veskSheet[0], blink);
        break;
    case FaintedMirel:
        drawFainted(c, mover, c.mirelSheet[0], blink);
        break;
    case Reviving:
        drawReviving(c, mover, c.timer[i]);
        break;
    case Absorbed:
    case Caught:
        break;  // not seen
    }
}

}  // namespace

void Creatures::drawCreatures() {
    const int yellow = platform::colourOf(255, 255, 0);

    animTick += 1;
    if (animTick > LastAnimTick) animTick = 0;
    const int blink = animTick >= FirstBlinkTick ? 1 : 0;

    for (int i = 0; i < count; ++i) {
        dirFrame = directionFrame(movers[i], dirFrame, blink);
        drawCreature(*this, i, blink);
    }

    for (int k = 0; k < pickupCount; ++k) {
        if (present[k] == 1) platform::drawImage(pickupX[k], pickupY[k], pickupImage, 1);
    }

    platform::setBlend(platform::BlendNone, 0);
    if (flashState == FlashBurst) {
        platform::setBlend(platform::BlendAdd, flashCounter);
        platform::drawBox(0, 0, FieldSize, FieldSize, yellow, 1);
        flashCounter += BurstStep;
        if (flashCounter > FullStrength) {
            flashState = FlashStun;
            flashCounter = 0;
        }
    }
}
