// Loading a maze from its stage file, whatever the file holds, and drawing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/map/stage_map.h"
#include "tests/game/game_data.h"
#include "tests/game/headless_game_test.h"
#include "tests/support/fixture_files.h"

namespace game_test {
namespace {

// The tile that the k-th integer of a stage file gives (row-major in the
// file, column-major in the map).
int32_t tileOfFileIndex(const StageMap& map, int k) { return map.tiles[(k % 15) * 15 + k / 15]; }

// Gives the integers 0 to 12 over and over, each followed by the separator, the last one too:
// numbers(3, " ") is "0 1 2 ". A value therefore tells its place in the file, up to a multiple of
// 13.
std::string numbers(int count, const char* separator) {
    std::string text;
    for (int k = 0; k < count; ++k) {
        text += std::to_string(k % 13) + separator;
    }
    return text;
}

struct LoadCase {
    const char* name;
    std::string text;  // empty: no file at all
    int readCount;     // integers taken, in file order: k % 13 each
};

// GoogleTest finds this by its name and argument types, and names the case in a failure instead of
// dumping the struct's bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class StageMapLoad : public HeadlessGameTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(StageMapLoad, KeepsWhatWasReadAndLeavesTheRestFloor) {
    const LoadCase& c = GetParam();
    // An empty text writes nothing, so the case tests a file that is absent, not one that is there
    // with no content.
    if (!c.text.empty()) {
        ASSERT_TRUE(test_support::writeText("data/stage03.txt", c.text));
    }
    StageMap map{};
    map.initialise();
    // Every tile starts as 7, so a tile that the loading leaves alone shows up as 7 where the test
    // expects 0.
    for (int32_t& tile : map.tiles) {
        tile = 7;  // the stage before
    }
    // The stage index counts from 0 and the file names from 1, so index 2 reads stage03.txt.
    map.loadMap(2);

    for (int k = 0; k < 225; ++k) {
        // In the short file's case, integer 38 must be 38 % 13 = 12, while integer 40 is past the
        // end and must be 0, not 40 % 13 = 1.
        const int32_t expected = k < c.readCount ? k % 13 : 0;
        ASSERT_EQ(tileOfFileIndex(map, k), expected) << "integer " << k;
    }
}

// The count is what the loading must take, which can be less than the text holds: the tab case
// writes 203 integers and expects 3, the stray character's writes 67 and expects 17, and the
// longest writes 300, of which the last 75 must be ignored.
INSTANTIATE_TEST_SUITE_P(
    Files, StageMapLoad,
    testing::Values(LoadCase{"fifteen lines of fifteen",
                             [] {
                                 std::string text;
                                 for (int k = 0; k < 225; ++k) {
                                     // The line ends after integers 14, 29 and so on up to 224,
                                     // which lays the file out as the map's fifteen rows.
                                     text += std::to_string(k % 13) + (k % 15 == 14 ? "\n" : " ");
                                 }
                                 return text;
                             }(),
                             225},
                    LoadCase{"all on one line", numbers(225, " "), 225},
                    LoadCase{"CR LF and runs of spaces", numbers(225, "  \r\n"), 225},
                    LoadCase{"missing file", "", 0}, LoadCase{"short file", numbers(40, " "), 40},
                    LoadCase{"a stray character stops the reading",
                             numbers(17, " ") + "x " + numbers(50, " "), 17},
                    LoadCase{"a tab is not a separator", numbers(3, " ") + "\t" + numbers(200, " "),
                             3},
                    LoadCase{"more than 225 integers", numbers(300, " "), 225}));

class StageMapFile : public HeadlessGameTest {};

TEST_F(StageMapFile, KeepsNegativeAndHugeValuesAsWallsAndReadsTheStageByIndex) {
    ASSERT_TRUE(test_support::writeText("data/stage08.txt", "-5 99999999999 12 0 3"));
    // A second stage with other values: had loadMap(7) read this file, the first tile would be 1
    // and not -5.
    ASSERT_TRUE(test_support::writeText("data/stage01.txt", "1 1 1"));
    StageMap map{};
    map.initialise();
    map.loadMap(7);
    EXPECT_EQ(tileOfFileIndex(map, 0), -5);
    // 99999999999 does not fit in 32 bits. The tile must hold the largest value, and the reading
    // must go on to the 12 after it.
    EXPECT_EQ(tileOfFileIndex(map, 1), INT32_MAX);
    EXPECT_EQ(tileOfFileIndex(map, 2), 12);
    EXPECT_EQ(tileOfFileIndex(map, 3), 0);
    EXPECT_EQ(tileOfFileIndex(map, 4), 3);

    Mover mover{};
    mover.x = 32;  // column 1, row 0: walls at columns 0 and 2
    mover.speed = 4;
    // A step of 4 to the left puts the mover's edge at 28, in column 0, which holds -5. A step to
    // the right makes it cover 36 to 67, reaching column 2, which holds 12.
    const WallFlags flags = map.wallProbe(mover);
    EXPECT_EQ(flags.left, 1);
    EXPECT_EQ(flags.right, 1);
}

TEST_F(StageMapFile, DrawsDarkBlueFloorAndBlocksOneToElevenWithTheColourKey) {
    // Each tile value gets an image in its own colour, so a single pixel tells which block was
    // drawn. Image 0 has a colour as well, although a tile of 0 must show the bare floor.
    writeCells("data/block.png", 32, 32, 12, 1, [] {
        std::vector<Rgb> colours;
        for (int k = 0; k < 12; ++k) {
            colours.push_back(blockColour(k));
        }
        return colours;
    }());
    ASSERT_TRUE(test_support::writeText(
        "data/stage01.txt",
        gridText({{0, 0, 5}, {3, 2, 11}, {4, 4, 12}, {5, 5, -1}, {14, 14, 1}, {6, 6, 0}})));
    StageMap map{};
    map.initialise();
    map.loadMap(0);
    platform::clearScreen();
    map.drawMap();

    const uint16_t floor = static_cast<uint16_t>(platform::colourOf(0, 0, 100));
    struct Probe {
        int x;
        int y;
        uint16_t expected;
    };
    // Tile * 32 + 16 is the middle of a tile, away from its edges and its colour-key pixel. 14 *
    // 32 + 31 = 479 is the field's last pixel, so the block at column 14, row 14 must reach right
    // into the corner.
    const Probe probes[] = {
        {10, 10, rgb565(blockColour(5))},
        {0, 0, floor},  // the block's colour-key pixel lets the floor show
        {3 * 32 + 16, 2 * 32 + 16, rgb565(blockColour(11))},
        {4 * 32 + 16, 4 * 32 + 16, floor},  // 12: a wall without an image
        {5 * 32 + 16, 5 * 32 + 16, floor},  // -1 likewise
        {14 * 32 + 31, 14 * 32 + 31, rgb565(blockColour(1))},
        {6 * 32 + 16, 6 * 32 + 16, floor},
        {479, 100, floor},
        {480, 100, floor},  // the box covers the panel's strip too
        {639, 479, floor},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(headless::pixel(p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
    }
}

}  // namespace
}  // namespace game_test
