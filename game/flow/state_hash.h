// One hash of the whole game state, the same for the recorder, the verifier
// and the tests: every field the rules read or write of the player, the maze,
// the creatures and the panel (stage, score, lives, time ...), never an image
// or sound handle. Two runs with the same hash play on alike.
#pragma once

#include <cstdint>

#include "game/creatures/creatures.h"
#include "game/map/stage_map.h"
#include "game/panel/side_panel.h"
#include "game/player.h"

uint64_t stateHash(const Player& player, const StageMap& map, const Creatures& creatures,
                   const SidePanel& panel);

// A few fields that say where two states part, shown beside the hash.
struct StateSummary {
    int32_t score;
    int32_t stage;
    int32_t lives;
    int32_t time;
    int32_t playerX;
    int32_t playerY;
    int32_t toCatch;
};
constexpr int StateSummaryFields = 7;
// The fields' names in the order of `summaryField`.
constexpr const char* StateSummaryNames[StateSummaryFields] = {"score", "stage", "lives", "time",
                                                               "x",     "y",     "catch"};

StateSummary summariseState(const Player& player, const Creatures& creatures,
                            const SidePanel& panel);
int32_t summaryField(const StateSummary& summary, int index);
