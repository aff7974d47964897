// Everything on the field apart from the player and the maze: up to 20
// creatures, up to 20 flash pickups, the flash, the stage counters, and the
// images and sounds creatures use. Every loop runs in slot order, which is
// the order the creature file places them in, and that order settles ties.
#pragma once

#include <cstdint>

#include "game/data_files.h"
#include "game/mover.h"
#include "game/stage_naming.h"

constexpr int MaxCreatures = 20;
constexpr int MaxPickups = 20;

// What an entry of the creature file places on its tile; 0 places nothing,
// and any other value is ignored.
constexpr int32_t FileVesk = 1;
constexpr int32_t FileMirel = 2;
constexpr int32_t FilePickup = 3;

enum CreatureState : int32_t {
    Vesk = 0,
    Mirel = 1,
    Fused = 2,
    Fusing = 3,
    Absorbed = 5,
    FaintedVesk = 6,
    FaintedMirel = 7,
    Reviving = 8,
    Caught = 9,
};

enum FlashState : int32_t {
    FlashIdle = 0,
    FlashBurst = 1,
    FlashStun = 2,
};

enum ContactResult : int {
    ContactNone = 0,
    ContactCatch = 1,
    ContactLastCatch = 2,
    ContactMiss = 3,
};

struct Creatures {
    Mover movers[MaxCreatures];
    WallFlags wallFlags[MaxCreatures];  // written by the game loop every Play frame
    CreatureState state[MaxCreatures];
    int veskSheet[data_files::VeskSheet.cells];
    int mirelSheet[data_files::MirelSheet.cells];
    int fusedSheet[data_files::FusedSheet.cells];
    int fusingSheet[data_files::FusingSheet.cells];
    // Stage n's creature file at n - 1: "data/estage01.txt" .. "data/estage08.txt",
    // or a pack's (features/packs/stage_set.h); null past the last stage.
    const char* fileNames[MaxStages];
    int32_t count;
    int32_t animTick;
    int32_t dirFrame;
    int32_t timer[MaxCreatures];
    int pickupImage;
    int32_t pickupCount;
    int32_t pickupX[MaxPickups];
    int32_t pickupY[MaxPickups];
    int32_t present[MaxPickups];
    int32_t flashState;
    int32_t flashCounter;
    int faintOverlay[data_files::FaintSheet.cells];
    int reviveSheet[data_files::ReviveSheet.cells];
    int fusionSound;
    int catchSound;
    int flashSound;
    int32_t reserve;
    int32_t toCatch;
    int32_t toAppear;

    // Set up at every Title (creatures.cpp).
    void construct();
    void loadStage(int stageIndex);
    void resetAfterMiss();

    // The Play frame's creature steps, in this order.
    void steer(Mover player);        // steering.cpp
    void lifeCycle();                // life_cycle.cpp
    int testContacts(Mover player);  // contacts.cpp: a ContactResult
    void drawCreatures();            // draw_creatures.cpp
};
