#include "game/player.h"

#include "game/load_files.h"
#include "game/timing_and_layout.h"
#include "platform/platform.h"

void Player::loadImages() { loadSheetFile(data_files::PlayerSheet, images); }

// The top-left tile, standing, showing the first step facing down.
void Player::reset() {
    mover.x = 0;
    mover.y = 0;
    mover.vx = 0;
    mover.vy = 0;
    mover.speed = PlayerSpeed;
    animTick = 0;
    frame = 2;
}

// Each open held direction overrides the ones before it (down over up over
// right over left); a blocked one changes nothing. With no direction held
// the player keeps walking until a wall stops it. Every test uses the walls
// of the position at the start of the frame.
void Player::inputStep(int padBits) {
    const int32_t s = mover.speed;
    if ((padBits & platform::PadLeft) && walls.left == 0) {
        mover.vx = -s;
        mover.vy = 0;
    }
    if ((padBits & platform::PadRight) && walls.right == 0) {
        mover.vx = s;
        mover.vy = 0;
    }
    if ((padBits & platform::PadUp) && walls.up == 0) {
        mover.vx = 0;
        mover.vy = -s;
    }
    if ((padBits & platform::PadDown) && walls.down == 0) {
        mover.vx = 0;
        mover.vy = s;
    }
    if ((mover.vx < 0 && walls.left == 1) || (mover.vx > 0 && walls.right == 1)) {
        mover.vx = 0;
    }
    if ((mover.vy < 0 && walls.up == 1) || (mover.vy > 0 && walls.down == 1)) {
        mover.vy = 0;
    }
    mover.y += mover.vy;
    mover.x += mover.vx;
}

// Walking shows the first image of its direction for 3 frames and the second
// for 4. Standing keeps the tick at 1 and the image last drawn.
void Player::walkAnimationStep() {
    if (mover.vx < 0) {
        frame = 6;
    }
    if (mover.vx > 0) {
        frame = 4;
    }
    if (mover.vy < 0) {
        frame = 0;
    }
    if (mover.vy > 0) {
        frame = 2;
    }
    const int32_t t = (mover.vx != 0 || mover.vy != 0) ? animTick + 1 : 1;
    if (t > 3) {
        frame += 1;
    }
    animTick = t > 6 ? 0 : t;
    platform::drawImage(mover.x, mover.y, images[frame], 1);
}

// A spin on the spot: up, right and down for 3 frames each, left for 4.
void Player::missAnimationStep() {
    animTick += 1;
    if (animTick > 12) {
        animTick = 0;
    }
    if (animTick < 3) {
        frame = 0;
    } else if (animTick < 6) {
        frame = 4;
    } else if (animTick < 9) {
        frame = 2;
    } else {
        frame = 6;
    }
    platform::drawImage(mover.x, mover.y, images[frame], 1);
}
