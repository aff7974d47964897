// The creature set as the creature file places it, and as a miss puts it back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/creatures/creatures.h"
#include "tests/game/game_data.h"
#include "tests/game/headless_game_test.h"
#include "tests/support/fixture_files.h"

namespace game_test {
namespace {

// What one slot must hold after loading; x and y are checked as the current position and as the
// home position.
struct Placed {
    int32_t state;
    int32_t x;
    int32_t y;
    int32_t speed;
};

// One stage file and the set it must give. The creatures stand in slot order, which is the order
// of their tiles in the file.
struct LoadCase {
    const char* name;
    std::string text;  // empty: no file
    std::vector<Placed> creatures;
    int pickupCount;
    int reserve;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// `count` entries of `value` from the top-left tile on.
std::string entries(int count, int value) {
    std::string text;
    // The grid is 15 by 15 tiles, so all 225 numbers are written and the rest are 0.
    for (int k = 0; k < 225; ++k) {
        text += k < count ? std::to_string(value) + " " : "0 ";
    }
    return text;
}

std::vector<Placed> vesksFromTopLeft(int count) {
    std::vector<Placed> placed;
    for (int k = 0; k < count; ++k) {
        // Tiles are 32 pixels wide and 15 to a row: k = 16 gives column 1, row 1, so x = 32 and y
        // = 32.
        placed.push_back({Reviving, 32 * (k % 15), 32 * (k / 15), 4});
    }
    return placed;
}

class CreatureSetLoad : public HeadlessGameTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(CreatureSetLoad, PlacesCreaturesAndPickupsInFileOrderAndSetsTheCounters) {
    const LoadCase& c = GetParam();
    if (!c.text.empty()) {
        ASSERT_TRUE(test_support::writeText("data/estage02.txt", c.text));
    }
    // Each counter gets a value that differs from the one expected after loading, so a field that
    // loadStage forgets to reset shows up; only flashCounter is meant to keep its 77.
    Creatures set{};
    set.construct();
    // What the stage before left behind.
    set.count = 3;
    set.pickupCount = 2;
    set.animTick = 5;
    set.dirFrame = 7;
    set.flashState = FlashStun;
    set.flashCounter = 77;
    set.reserve = 2;
    set.toCatch = 4;
    set.toAppear = 1;

    // The stage index counts from 0, so 1 reads the estage02.txt written above.
    set.loadStage(1);

    // A wrong count stops the test here, before slots that were never filled are compared.
    ASSERT_EQ(set.count, static_cast<int32_t>(c.creatures.size()));
    for (size_t i = 0; i < c.creatures.size(); ++i) {
        const Placed& p = c.creatures[i];
        const Mover& m = set.movers[i];
        EXPECT_EQ(set.state[i], p.state) << "slot " << i;
        EXPECT_EQ(m.x, p.x) << "slot " << i;
        EXPECT_EQ(m.y, p.y) << "slot " << i;
        EXPECT_EQ(m.homeX, p.x) << "slot " << i;
        EXPECT_EQ(m.homeY, p.y) << "slot " << i;
        EXPECT_EQ(m.speed, p.speed) << "slot " << i;
        // Every creature starts out moving left at its own speed.
        EXPECT_EQ(m.vx, -p.speed) << "slot " << i;
        EXPECT_EQ(m.vy, 0) << "slot " << i;
        EXPECT_EQ(set.timer[i], 0) << "slot " << i;
    }
    EXPECT_EQ(set.pickupCount, c.pickupCount);
    for (int j = 0; j < set.pickupCount; ++j) {
        EXPECT_EQ(set.present[j], 1);
    }
    // The reserve is 15 less the vesks placed: two vesks leave 13, and mirels take nothing from
    // it.
    EXPECT_EQ(set.reserve, c.reserve);
    EXPECT_EQ(set.toCatch, 15);
    EXPECT_EQ(set.toAppear, 15);
    EXPECT_EQ(set.animTick, 0);
    EXPECT_EQ(set.dirFrame, 2);
    EXPECT_EQ(set.flashState, FlashIdle);
    EXPECT_EQ(set.flashCounter, 77);  // every burst sets it afresh
}

// In the grids 1 is a vesk, 2 a mirel and 3 a pickup; 4 and -1 place nothing. Reading stops at the
// first character it does not take but keeps what came before, so "2 3 + 1 1 1" gives one mirel,
// one pickup and a full reserve of 15. Only creatures that get a slot count against the reserve:
// 25 vesks fill 20 slots and leave 15 - 20 = -5.
INSTANTIATE_TEST_SUITE_P(
    Files, CreatureSetLoad,
    testing::Values(
        LoadCase{
            "vesks, mirels and pickups in file order",
            gridText({{3, 0, 2},
                      {1, 0, 1},
                      {0, 2, 3},
                      {14, 1, 1},
                      {2, 2, 4},
                      {4, 4, -1},
                      {9, 9, 3},
                      {5, 5, 2}}),
            {{Reviving, 32, 0, 4}, {Mirel, 96, 0, 2}, {Reviving, 448, 32, 4}, {Mirel, 160, 160, 2}},
            2,
            13},
        LoadCase{"missing file", "", {}, 0, 15},
        LoadCase{"short file keeps what was read",
                 "0 2 0 3 1",
                 {{Mirel, 32, 0, 2}, {Reviving, 128, 0, 4}},
                 1,
                 14},
        LoadCase{"a stray character ends the reading", "2 3 + 1 1 1", {{Mirel, 0, 0, 2}}, 1, 15},
        LoadCase{"a tab ends the reading", "1\t1 1", {{Reviving, 0, 0, 4}}, 0, 14},
        LoadCase{"sixteen vesks make the reserve negative", entries(16, 1), vesksFromTopLeft(16), 0,
                 -1},
        LoadCase{"creatures beyond the twentieth are ignored", entries(25, 1), vesksFromTopLeft(20),
                 0, -5},
        LoadCase{"pickups beyond the twentieth are ignored", entries(30, 3), {}, 20, 15}));

class CreatureSetMiss : public HeadlessGameTest {};

TEST_F(CreatureSetMiss, SendsEveryCreatureHomeAndPutsThePickupsBack) {
    // One creature of each state a miss can find, in this slot order.
    const CreatureState before[] = {Vesk,        Absorbed,     Fused,    Fusing, Mirel,
                                    FaintedVesk, FaintedMirel, Reviving, Caught};
    // Walking and absorbed vesks go back to reviving, and fused or fusing creatures become plain
    // mirels. The other five slots keep their state, though they too are sent home.
    const CreatureState after[] = {Reviving,    Reviving,     Mirel,    Mirel, Mirel,
                                   FaintedVesk, FaintedMirel, Reviving, Caught};
    const int32_t speedBefore[] = {4, 4, 4, 2, 2, 4, 2, 4, 4};
    // Only the fused creature in slot 2 changes speed, from 4 to the 2 of a mirel.
    const int32_t speedAfter[] = {4, 4, 2, 2, 2, 4, 2, 4, 4};
    Creatures set{};
    set.construct();
    set.count = 9;
    for (int i = 0; i < 9; ++i) {
        set.state[i] = before[i];
        // The position is never the home position, and the velocity of 0, 4 is never the expected
        // one, so a slot that is skipped fails the checks below.
        set.movers[i] = Mover{100 + i, 200 - i, 0, 4, 0, speedBefore[i], 32 * i, 64};
        set.timer[i] = 50 + i;
    }
    set.pickupCount = 3;
    set.present[0] = 0;
    set.present[1] = 1;
    set.present[2] = 0;
    set.animTick = 4;
    set.dirFrame = 5;
    set.flashState = FlashStun;
    set.flashCounter = 99;
    set.reserve = 3;
    set.toCatch = 6;
    set.toAppear = 7;

    set.resetAfterMiss();

    for (int i = 0; i < 9; ++i) {
        const Mover& m = set.movers[i];
        EXPECT_EQ(set.state[i], after[i]) << "slot " << i;
        EXPECT_EQ(m.x, 32 * i) << "slot " << i;
        EXPECT_EQ(m.y, 64) << "slot " << i;
        EXPECT_EQ(m.speed, speedAfter[i]) << "slot " << i;
        EXPECT_EQ(m.vx, -speedAfter[i]) << "slot " << i;
        EXPECT_EQ(m.vy, 0) << "slot " << i;
        EXPECT_EQ(set.timer[i], 0) << "slot " << i;
    }
    // Slots 0 and 1 are the two that turn to reviving, so 7 + 2 = 9; slot 7 was reviving already
    // and is not counted again.
    EXPECT_EQ(set.toAppear, 9);  // the walking vesk and the absorbed one wait again
    EXPECT_EQ(set.reserve, 3);
    EXPECT_EQ(set.toCatch, 6);
    EXPECT_EQ(set.present[0], 1);
    EXPECT_EQ(set.present[1], 1);
    EXPECT_EQ(set.present[2], 1);
    EXPECT_EQ(set.pickupCount, 3);
    EXPECT_EQ(set.animTick, 0);
    EXPECT_EQ(set.dirFrame, 2);
    EXPECT_EQ(set.flashState, FlashIdle);
    EXPECT_EQ(set.flashCounter, 99);
}

}  // namespace
}  // namespace game_test
