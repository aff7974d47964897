// A small field of creatures and pickups set up slot by slot, for the tests
// of the per-frame creature operations. Images and sounds start as none.
#pragma once

#include "game/creatures/creatures.h"

struct CreatureField {
    Creatures c{};

    CreatureField() {
        for (int& h : c.veskSheet) h = -1;
        for (int& h : c.mirelSheet) h = -1;
        for (int& h : c.fusedSheet) h = -1;
        for (int& h : c.fusingSheet) h = -1;
        for (int& h : c.faintOverlay) h = -1;
        for (int& h : c.reviveSheet) h = -1;
        c.pickupImage = -1;
        c.fusionSound = -1;
        c.catchSound = -1;
        c.flashSound = -1;
        c.dirFrame = 2;
        c.flashState = FlashIdle;
        c.reserve = 15;
        c.toCatch = 15;
        c.toAppear = 15;
    }

    // A creature at (x, y), which is also its home, with the speed its kind
    // walks at; walls all free. Returns its slot.
    int add(int32_t state, int32_t x, int32_t y, int32_t vx = 0, int32_t vy = 0) {
        const int i = c.count++;
        const bool mirelSpeed = state == Mirel || state == FaintedMirel;
        c.movers[i] = Mover{x, y, vx, vy, 0, mirelSpeed ? 2 : 4, x, y};
        c.wallFlags[i] = WallFlags{0, 0, 0, 0};
        c.state[i] = static_cast<CreatureState>(state);  // also a value no state has
        c.timer[i] = 0;
        return i;
    }

    int addPickup(int32_t x, int32_t y, int32_t present = 1) {
        const int k = c.pickupCount++;
        c.pickupX[k] = x;
        c.pickupY[k] = y;
        c.present[k] = present;
        return k;
    }

    // Wall flags from a four-letter pattern in the order left, right, up,
    // down: a letter blocks that way, '.' leaves it free ("L..D").
    void walls(int i, const char* pattern) {
        c.wallFlags[i] =
            WallFlags{pattern[0] != '.', pattern[1] != '.', pattern[2] != '.', pattern[3] != '.'};
    }

    // Runs the life cycle `frames` times.
    void live(int frames) {
        for (int f = 0; f < frames; ++f) c.lifeCycle();
    }

    // Steers, then runs the life cycle, `frames` times.
    void play(int frames, Mover player) {
        for (int f = 0; f < frames; ++f) {
            c.steer(player);
            c.lifeCycle();
        }
    }
};

inline Mover playerAt(int32_t x, int32_t y) { return Mover{x, y, 0, 0, 0, 4, x, y}; }
