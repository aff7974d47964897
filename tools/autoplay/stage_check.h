// What makes a stage playable, checked on a stage as the game's own loaders
// read it: the player's start tile (0, 0) is floor, every floor tile can be
// reached from it, every wall has a block image (1..11), creature homes and
// pickups lie on floor, and there is at least one vesk to catch.
#pragma once

#include "game/creatures/creatures.h"
#include "game/map/stage_map.h"

namespace autoplay {

struct StageCheck {
    bool startIsFloor;
    int unreachableFloor;   // floor tiles that cannot be reached from (0, 0)
    int wallsWithoutImage;  // wall values outside 1..11
    int creaturesOnWalls;
    int pickupsOnWalls;
    int vesks;
    int mirels;
    int pickups;
};

StageCheck checkStage(const StageMap& map, const Creatures& creatures);
bool isPlayable(const StageCheck& check);

// Loads stage index 0..7 from data/ in the working directory with the
// game's loaders (map initialise and load map, creatures construct and load
// stage).
void loadStage(int stageIndex, StageMap& map, Creatures& creatures);

}  // namespace autoplay
