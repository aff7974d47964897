// The stage checker on small hand-made stages: each case breaks one rule.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tools/autoplay/stage_check.h"

namespace {

// Turns a table of small stages into the game's own map and creature structures and runs
// checkStage on each. A case lists walls and placements in tile coordinates, build() converts
// them, and the test compares the verdict and each count with the case. Since all the counts are
// compared, a fault tallied under the wrong heading fails too.
struct Placement {
    int column;
    int row;
    int32_t state;  // Reviving for a vesk, Mirel for a mirel, -1 for a pickup
};

struct CheckCase {
    std::string name;
    // (column, row, value) walls on an otherwise open field; column -1 ends.
    int walls[16][3];
    Placement placed[4];
    // Needed because unused slots are zero-filled and would read as creatures at tile (0, 0).
    int placedCount;
    bool playable;
    bool startIsFloor;
    int unreachable;
    int withoutImage;
    int homesOnWalls;
    int pickupsOnWalls;
};

void build(const CheckCase& c, StageMap& map, Creatures& creatures) {
    for (int32_t& tile : map.tiles) tile = 0;
    for (const auto& wall : c.walls) {
        // Without this stop the zero-filled rows after the last wall would write 0 to tile (0, 0),
        // which would undo the wall in StartOnAWall.
        if (wall[0] < 0) break;
        // Tiles are stored column by column: with 15 tiles a side, (10, 9) is index 10 * 15 + 9 =
        // 159.
        map.tiles[wall[0] * MapTiles + wall[1]] = wall[2];
    }
    creatures.count = 0;
    creatures.pickupCount = 0;
    for (int i = 0; i < c.placedCount; ++i) {
        const Placement& p = c.placed[i];
        if (p.state < 0) {
            creatures.pickupX[creatures.pickupCount] = p.column * TileSize;
            creatures.pickupY[creatures.pickupCount] = p.row * TileSize;
            creatures.pickupCount += 1;
        } else {
            Mover& m = creatures.movers[creatures.count];
            // The tile's corner goes in twice, as the first pair and the last pair of the Mover,
            // so both name the same place.
            m = Mover{p.column * TileSize, p.row * TileSize, 0, 0, 0, 4,
                      p.column * TileSize, p.row * TileSize};
            creatures.state[creatures.count] = static_cast<CreatureState>(p.state);
            creatures.count += 1;
        }
    }
}

constexpr int End = -1;
const Placement AVesk{5, 5, Reviving};

// The field has 225 tiles. A wall on the start leaves the other 224 unreachable; CornerWalledIn
// has three walls and the start itself, so 225 - 3 - 1 = 221. NoVeskToCatch has zero in each count
// and a sound start, yet is not playable.
const CheckCase Cases[] = {
    {"OpenFieldWithAVesk", {{End}}, {AVesk}, 1, true, true, 0, 0, 0, 0},
    {"StartOnAWall", {{0, 0, 3}, {End}}, {AVesk}, 1, false, false, 224, 0, 0, 0},
    // Column 1 rows 0..1 and row 1 columns 0..1 wall in the corner tile (0, 0).
    {"CornerWalledIn",
     {{1, 0, 2}, {1, 1, 2}, {0, 1, 2}, {End}},
     {AVesk},
     1,
     false,
     true,
     221,
     0,
     0,
     0},
    // A ring around tile (10, 10) leaves it out of reach.
    {"ClosedPocket",
     {{9, 9, 1},
      {10, 9, 1},
      {11, 9, 1},
      {9, 10, 1},
      {11, 10, 1},
      {9, 11, 1},
      {10, 11, 1},
      {11, 11, 1},
      {End}},
     {AVesk},
     1,
     false,
     true,
     1,
     0,
     0,
     0},
    {"WallValueWithoutImage", {{7, 7, 12}, {End}}, {AVesk}, 1, false, true, 0, 1, 0, 0},
    {"NegativeWallValue", {{7, 7, -4}, {End}}, {AVesk}, 1, false, true, 0, 1, 0, 0},
    {"VeskHomeOnAWall", {{5, 5, 4}, {End}}, {AVesk}, 1, false, true, 0, 0, 1, 0},
    {"MirelHomeOnAWall", {{3, 2, 4}, {End}}, {AVesk, {3, 2, Mirel}}, 2, false, true, 0, 0, 1, 0},
    {"PickupOnAWall", {{6, 1, 9}, {End}}, {AVesk, {6, 1, -1}}, 2, false, true, 0, 0, 0, 1},
    {"NoVeskToCatch", {{End}}, {{5, 5, Mirel}, {6, 6, -1}}, 2, false, true, 0, 0, 0, 0},
};

// Test lists show the case by its name.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class StageChecker : public testing::TestWithParam<CheckCase> {};

TEST_P(StageChecker, FindsWhatBreaksTheStage) {
    const CheckCase& c = GetParam();
    StageMap map{};
    Creatures creatures{};
    build(c, map, creatures);
    const autoplay::StageCheck check = autoplay::checkStage(map, creatures);
    EXPECT_EQ(autoplay::isPlayable(check), c.playable);
    EXPECT_EQ(check.startIsFloor, c.startIsFloor);
    EXPECT_EQ(check.unreachableFloor, c.unreachable);
    EXPECT_EQ(check.wallsWithoutImage, c.withoutImage);
    EXPECT_EQ(check.creaturesOnWalls, c.homesOnWalls);
    EXPECT_EQ(check.pickupsOnWalls, c.pickupsOnWalls);
}

INSTANTIATE_TEST_SUITE_P(Cases, StageChecker, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<CheckCase>& info) {
                             // GoogleTest needs names that are unique and made of letters, digits
                             // and underscores.
                             return info.param.name;
                         });

}  // namespace
