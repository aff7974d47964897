// The shapes shared by everything that moves on the field.
#pragma once

#include <cstddef>
#include <cstdint>

// A 32 x 32 sprite on the field: x, y its top-left pixel (y grows
// downwards), vx, vy in pixels per frame, speed in pixels per step, and the
// home tile from the creature file. At most one of vx and vy is non-zero.
// Every Mover, the player's and each creature's, has these eight words in
// this order.
struct Mover {
    int32_t x;
    int32_t y;
    int32_t vx;
    int32_t vy;
    int32_t unused;  // the fifth word: nothing reads or writes it
    int32_t speed;
    int32_t homeX;
    int32_t homeY;
};
static_assert(sizeof(Mover) == 8 * sizeof(int32_t) && offsetof(Mover, speed) == 5 * sizeof(int32_t),
              "a Mover is eight words with the speed sixth");

// 1 where a step of the Mover's speed that way would enter a wall tile or
// leave the field, 0 where it is free.
struct WallFlags {
    int32_t left;
    int32_t right;
    int32_t up;
    int32_t down;
};

// Two sprites touch when their x and their y both differ by less than 16.
inline bool touches(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    const int32_t dx = ax - bx;
    const int32_t dy = ay - by;
    return dx > -16 && dx < 16 && dy > -16 && dy < 16;
}
