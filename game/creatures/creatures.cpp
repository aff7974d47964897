#include "game/creatures/creatures.h"

#include "platform/platform.h"

namespace {

constexpr int StageVesks = 15;  // appearances, catches and reserve of a stage
constexpr int EffectVolume = 127;

constexpr int32_t FileVesk = 1;
constexpr int32_t FileMirel = 2;
constexpr int32_t FilePickup = 3;

void loadSheet(const char* file, int* handles) {
    platform::loadImageCells(file, 8, 8, 1, 32, 32, handles);
}

int loadEffect(const char* file) {
    const int sound = platform::loadSound(file, 3);
    platform::setSoundVolume(EffectVolume, sound);
    return sound;
}

// An empty field with the counters of a stage about to start.
void startStageCounters(Creatures& creatures) {
    creatures.count = 0;
    creatures.animTick = 0;
    creatures.dirFrame = 2;
    creatures.pickupCount = 0;
    creatures.flashState = FlashIdle;
    creatures.reserve = StageVesks;
    creatures.toCatch = StageVesks;
    creatures.toAppear = StageVesks;
}

}  // namespace

void Creatures::construct() {
    static const char* const names[8] = {
        "data/estage01.txt", "data/estage02.txt", "data/estage03.txt", "data/estage04.txt",
        "data/estage05.txt", "data/estage06.txt", "data/estage07.txt", "data/estage08.txt",
    };
    for (int i = 0; i < 8; ++i) {
        fileNames[i] = names[i];
    }
    loadSheet("data/vesk.png", veskSheet);
    loadSheet("data/mirel.png", mirelSheet);
    loadSheet("data/veskmirel.png", fusedSheet);
    loadSheet("data/gattai.png", fusingSheet);
    pickupImage = platform::loadImage("data/flash.png");
    platform::loadImageCells("data/kizetsu.png", 2, 2, 1, 32, 32, faintOverlay);
    platform::loadImageCells("data/hukkatsu.png", 3, 3, 1, 32, 32, reviveSheet);
    fusionSound = loadEffect("data/gattai.wav");
    catchSound = loadEffect("data/getty.wav");
    flashSound = loadEffect("data/flash.wav");

    startStageCounters(*this);
}

// Places the creatures and pickups of the stage's creature file, row by row.
// The file is outside input, so:
// - a missing or short file leaves the counts as read so far;
// - reading stops at the first integer that cannot be read (the end of the
//   file, or a stray character, which would stay unread and fail every later
//   read);
// - creature entries beyond the twentieth and pickup entries beyond the
//   twentieth are ignored altogether (an ignored vesk does not use up the
//   reserve).
// The flash counter is left alone: every burst starts by setting it.
void Creatures::loadStage(int stageIndex) {
    startStageCounters(*this);

    const int file = platform::openFile(fileNames[stageIndex]);
    if (file == 0) {
        return;
    }
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 15; ++column) {
            int32_t value = 0;
            if (platform::scanInteger(file, &value) != 1) {
                platform::closeFile(file);
                return;
            }
            const int32_t x = 32 * column;
            const int32_t y = 32 * row;
            if ((value == FileVesk || value == FileMirel) && count < MaxCreatures) {
                const int i = count;
                Mover& mover = movers[i];
                mover.x = x;
                mover.homeX = x;
                mover.y = y;
                mover.homeY = y;
                timer[i] = 0;
                if (value == FileMirel) {
                    mover.speed = 2;
                    state[i] = Mirel;
                } else {
                    mover.speed = 4;
                    state[i] = Reviving;
                    reserve -= 1;
                }
                mover.vx = -mover.speed;
                mover.vy = 0;
                count += 1;
            } else if (value == FilePickup && pickupCount < MaxPickups) {
                const int j = pickupCount;
                pickupX[j] = x;
                pickupY[j] = y;
                present[j] = 1;
                pickupCount += 1;
            }
        }
    }
    platform::closeFile(file);
}

// Every creature back home: vesks on the field or inside a hunter wait to
// appear again, fused pairs are undone into plain mirels, and every pickup
// lies on the field again. The flash counter, `reserve` and `toCatch` stay.
void Creatures::resetAfterMiss() {
    animTick = 0;
    dirFrame = 2;
    flashState = FlashIdle;
    for (int i = 0; i < count; ++i) {
        Mover& mover = movers[i];
        mover.x = mover.homeX;
        mover.y = mover.homeY;
        timer[i] = 0;
        if (state[i] == Vesk || state[i] == Absorbed) {
            state[i] = Reviving;
            toAppear += 1;
        }
        if (state[i] == Fused || state[i] == Fusing) {
            state[i] = Mirel;
            mover.speed = 2;
        }
        mover.vy = 0;
        mover.vx = -mover.speed;
    }
    for (int j = 0; j < pickupCount; ++j) {
        present[j] = 1;
    }
}
