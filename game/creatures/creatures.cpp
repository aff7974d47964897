#include "game/creatures/creatures.h"

#include "features/packs/stage_set.h"
#include "game/grid_file.h"
#include "game/load_files.h"
#include "platform/platform.h"

namespace {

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
    const StageSet& stages = playedStages();
    for (int i = 0; i < MaxPackStages; ++i) {
        fileNames[i] = i < stages.count ? stages.creatureFiles[i] : nullptr;
    }
    loadSheetFile(data_files::VeskSheet, veskSheet);
    loadSheetFile(data_files::MirelSheet, mirelSheet);
    loadSheetFile(data_files::FusedSheet, fusedSheet);
    loadSheetFile(data_files::FusingSheet, fusingSheet);
    pickupImage = loadPictureFile(data_files::PickupPicture);
    loadSheetFile(data_files::FaintSheet, faintOverlay);
    loadSheetFile(data_files::ReviveSheet, reviveSheet);
    fusionSound = loadSoundFile(data_files::FusionSound);
    catchSound = loadSoundFile(data_files::CatchSound);
    flashSound = loadSoundFile(data_files::FlashSound);

    startStageCounters(*this);
}

// Places the creatures and pickups of the stage's creature file, row by row.
// The file is outside input (see readGridFile): a missing or short file
// leaves the counts as read so far, and creature entries beyond the
// twentieth and pickup entries beyond the twentieth are ignored altogether
// (an ignored vesk does not use up the reserve).
// The flash counter is left alone: every burst starts by setting it.
void Creatures::loadStage(int stageIndex) {
    startStageCounters(*this);
    readGridFile(fileNames[stageIndex], [this](int column, int row, int32_t value) {
        const int32_t x = TileSize * column;
        const int32_t y = TileSize * row;
        if ((value == FileVesk || value == FileMirel) && count < MaxCreatures) {
            const int i = count;
            Mover& mover = movers[i];
            mover.x = x;
            mover.homeX = x;
            mover.y = y;
            mover.homeY = y;
            timer[i] = 0;
            if (value == FileMirel) {
                mover.speed = MirelSpeed;
                state[i] = Mirel;
            } else {
                mover.speed = VeskSpeed;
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
    });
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
            mover.speed = MirelSpeed;
        }
        mover.vy = 0;
        mover.vx = -mover.speed;
    }
    for (int j = 0; j < pickupCount; ++j) {
        present[j] = 1;
    }
}
