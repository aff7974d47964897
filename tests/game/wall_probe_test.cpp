// The wall probe's worked examples: which cells each step tests, the field's
// edges and cells outside the map.
#include <gtest/gtest.h>

#include <vector>

#include "game/map/stage_map.h"

namespace {

struct Tile {
    int column;
    int row;
    int value;
};

struct ProbeCase {
    const char* name;
    // Tiles not listed here stay 0, which is floor.
    std::vector<Tile> walls;
    // The left edge of a 32-pixel box, in pixels. A step of 4 to the right from 444 ends at 444 +
    // 4 + 32 = 480, exactly the field's edge, and is allowed; from 448 it would end at 484 and is
    // blocked.
    int x;
    // The top edge in pixels. At 40 the box lies over rows 1 and 2, and both count for a sideways
    // step. At 63 it overlaps row 1 by a single pixel, and the cases expect that row to be passed
    // over.
    int y;
    // Pixels per step. With 2, a step left from x 34 ends at 32, still in column 1, so a wall in
    // column 0 does not matter; from x 33 it ends at 31, in column 0, and is blocked.
    int speed;
    WallFlags expected;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class WallProbe : public testing::TestWithParam<ProbeCase> {};

TEST_P(WallProbe, GivesTheFlagsOfTheWorkedExample) {
    const ProbeCase& c = GetParam();
    // Value-initialised, so the whole map is floor and no stage file is needed.
    StageMap map{};
    for (const Tile& tile : c.walls) {
        // The map is stored column by column: column 2, row 3 is index 2 * 15 + 3 = 33. Swapping
        // the two would mirror every case about the diagonal.
        map.tiles[tile.column * MapTiles + tile.row] = tile.value;
    }
    Mover mover{};
    mover.x = c.x;
    mover.y = c.y;
    mover.speed = c.speed;
    mover.vx = 99;  // the velocity plays no part

    const WallFlags flags = map.wallProbe(mover);
    // The flags are compared as exact numbers, so a blocked side must give 1 and not just some
    // value other than 0.
    EXPECT_EQ(flags.left, c.expected.left);
    EXPECT_EQ(flags.right, c.expected.right);
    EXPECT_EQ(flags.up, c.expected.up);
    EXPECT_EQ(flags.down, c.expected.down);
    // The probe also leaves its flags in the map, where they must agree with the ones returned.
    // One sideways and one vertical flag are compared.
    EXPECT_EQ(map.probeResult.left, c.expected.left);
    EXPECT_EQ(map.probeResult.down, c.expected.down);
}

// Flags are {left, right, up, down}.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, WallProbe,
    testing::Values(
        ProbeCase{"open tile in open floor", {}, 64, 64, 4, {0, 0, 0, 0}},
        ProbeCase{"at (32,32) left tests column 0 row 1", {{0, 1, 1}}, 32, 32, 4, {1, 0, 0, 0}},
        ProbeCase{"at (32,32) column 0 row 0 does not block left",
                  {{0, 0, 1}},
                  32,
                  32,
                  4,
                  {0, 0, 0, 0}},
        ProbeCase{"at (32,32) column 0 row 2 does not block left",
                  {{0, 2, 1}},
                  32,
                  32,
                  4,
                  {0, 0, 0, 0}},
        ProbeCase{"x 2: the field's edge blocks left over floor", {}, 2, 64, 4, {1, 0, 0, 0}},
        ProbeCase{"x 444: right ends on the edge, column 14 floor", {}, 444, 64, 4, {0, 0, 0, 0}},
        ProbeCase{"x 444: right blocked by column 14", {{14, 2, 3}}, 444, 64, 4, {0, 1, 0, 0}},
        ProbeCase{"x 448: right blocked whatever the tiles", {}, 448, 64, 4, {0, 1, 0, 0}},
        ProbeCase{"y 40: sideways tests row 1", {{0, 1, 1}}, 32, 40, 4, {1, 0, 0, 0}},
        ProbeCase{"y 40: sideways tests row 2", {{0, 2, 1}}, 32, 40, 4, {1, 0, 0, 0}},
        ProbeCase{"y 40: row 3 is not tested", {{0, 3, 1}}, 32, 40, 4, {0, 0, 0, 0}},
        ProbeCase{"y 63: only row 2 is tested", {{0, 1, 1}, {2, 1, 1}}, 32, 63, 4, {0, 0, 0, 0}},
        ProbeCase{"y 63: row 2 blocks", {{0, 2, 1}, {2, 2, 1}}, 32, 63, 4, {1, 1, 0, 0}},
        ProbeCase{"value 5 blocks down", {{2, 3, 5}}, 64, 64, 4, {0, 0, 0, 1}},
        ProbeCase{"value 0 is free", {{2, 3, 0}}, 64, 64, 4, {0, 0, 0, 0}},
        ProbeCase{"a value outside 1..11 is a wall",
                  {{1, 2, 12}, {2, 1, -7}},
                  64,
                  64,
                  4,
                  {1, 0, 1, 0}},
        ProbeCase{"up at y 2 truncates -2/32 to row 0 and the edge blocks",
                  {},
                  64,
                  2,
                  4,
                  {0, 0, 1, 0}},
        ProbeCase{"y 444 down ends on the edge", {}, 64, 444, 4, {0, 0, 0, 0}},
        ProbeCase{"y 448 down blocked", {}, 64, 448, 4, {0, 0, 0, 1}},
        ProbeCase{"x 33 tests columns 1 and 2 going up", {{2, 1, 1}}, 33, 64, 4, {0, 0, 1, 0}},
        ProbeCase{"x 63 tests column 2 alone going up", {{1, 1, 1}}, 63, 64, 4, {0, 0, 0, 0}},
        ProbeCase{"mirel speed 2 at x 34", {{0, 2, 1}}, 34, 64, 2, {0, 0, 0, 0}},
        ProbeCase{"mirel speed 2 at x 33", {{0, 2, 1}}, 33, 64, 2, {1, 0, 0, 0}},
        ProbeCase{"outside at x -40: up and down outside the map", {}, -40, 64, 4, {1, 0, 1, 1}},
        ProbeCase{"outside at x -40: right tests column 0",
                  {{0, 2, 1}},
                  -40,
                  64,
                  4,
                  {1, 1, 1, 1}}));

}  // namespace
