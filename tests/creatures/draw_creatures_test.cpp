// Draw creatures on the headless framebuffer: the direction frame and blink,
// the image by state, the faint blink and revive cells, pickups over
// creatures, and the burst overlay with the blend mode it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/creatures/creature_field.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"

namespace {

// Every cell of every creature picture is one flat colour of its own, so a
// pixel tells which cell was drawn. The faint overlay is opaque only in its
// top-left 8 x 8 corner, so the sheet cell under it still shows.
enum Picture {
    VeskCells = 1,
    MirelCells = 9,
    FusedCells = 17,
    FusingCells = 25,
    FaintCells = 33,
    ReviveCells = 35,
    PickupPicture = 38
};

struct Rgb {
    int r, g, b;
};

Rgb rgbOf(int id) { return {(id % 32) * 8, 64 + 64 * (id / 32), 200}; }

uint16_t colourOf(int id) {
    const Rgb c = rgbOf(id);
    return static_cast<uint16_t>(platform::colourOf(c.r, c.g, c.b));
}

constexpr uint16_t Black = 0;

void writeStrip(const std::string& path, int firstId, int cells, bool cornerOnly = false) {
    const int width = 32 * cells;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * 32 * 3);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool opaque = !cornerOnly || (x % 32 < 8 && y < 8);
            const Rgb c = opaque ? rgbOf(firstId + x / 32) : Rgb{255, 0, 255};
            uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            p[0] = static_cast<uint8_t>(c.r);
            p[1] = static_cast<uint8_t>(c.g);
            p[2] = static_cast<uint8_t>(c.b);
        }
    }
    ASSERT_TRUE(test_support::writePng(path, width, 32, rgb));
}

class DrawCreatures : public ::testing::Test {
protected:
    test_support::TempDir folder;
    CreatureField f;

    void SetUp() override {
        headless::reset();
        platform::setTransparentColour(255, 0, 255);
        writeStrip("data/vesk.png", VeskCells, 8);
        writeStrip("data/mirel.png", MirelCells, 8);
        writeStrip("data/veskmirel.png", FusedCells, 8);
        writeStrip("data/gattai.png", FusingCells, 8);
        writeStrip("data/kizetsu.png", FaintCells, 2, true);
        writeStrip("data/hukkatsu.png", ReviveCells, 3);
        writeStrip("data/flash.png", PickupPicture, 1);
        f.c.construct();
    }

    // One frame as the game draws it: a cleared screen, then the creatures.
    void drawFrame() {
        platform::clearScreen();
        f.c.drawCreatures();
    }

    // The colour in the middle of the 32 x 32 square at (x, y), and in its
    // top-left corner where the faint overlay lies.
    static uint16_t middle(int x, int y) { return headless::pixel(x + 16, y + 16); }
    static uint16_t corner(int x, int y) { return headless::pixel(x + 2, y + 2); }
};

TEST_F(DrawCreatures, DirectionFrameFollowsTheVelocityAndTheBlinkPhase) {
    struct Case {
        const char* what;
        int32_t vx, vy;
        int32_t tickBefore;  // the tick drawn with is one more, 0 after 6
        int32_t frameBefore;
        int wantCell;
    };
    const Case cases[] = {
        {"left", -4, 0, 0, 2, 6},
        {"left, blink", -4, 0, 3, 2, 7},
        {"right", 4, 0, 0, 2, 4},
        {"right, last blink tick", 4, 0, 5, 2, 5},
        {"right, tick wraps to 0", 4, 0, 6, 2, 4},
        {"up", 0, -4, 1, 6, 0},
        {"down, blink", 0, 4, 4, 6, 3},
        {"diagonal right-up faces up", 4, -4, 0, 2, 0},
        {"diagonal left-down faces down", -4, 4, 0, 6, 2},
        {"still keeps the frame", 0, 0, 0, 6, 6},
        {"still keeps the frame, no blink added", 0, 0, 3, 4, 4},
    };
    for (const Case& t : cases) {
        f.c.count = 0;
        f.add(Vesk, 64, 64, t.vx, t.vy);
        f.c.animTick = t.tickBefore;
        f.c.dirFrame = t.frameBefore;
        drawFrame();
        EXPECT_EQ(f.c.dirFrame, t.wantCell) << t.what;
        EXPECT_EQ(middle(64, 64), colourOf(VeskCells + t.wantCell)) << t.what;
    }
}

TEST_F(DrawCreatures, TheAnimationTickRunsInACycleOfSevenWithoutCreatures) {
    const int32_t want[] = {1, 2, 3, 4, 5, 6, 0, 1};
    for (int32_t tick : want) {
        drawFrame();
        EXPECT_EQ(f.c.animTick, tick);
    }
}

TEST_F(DrawCreatures, EachStateIsDrawnWithItsOwnPicture) {
    struct Case {
        int32_t state;
        uint16_t want;
    };
    // Moving left with the tick at 1: direction frame 6.
    const Case cases[] = {
        {Vesk, colourOf(VeskCells + 6)},
        {Mirel, colourOf(MirelCells + 6)},
        {Fused, colourOf(FusedCells + 6)},
        {Fusing, colourOf(FusingCells + 6)},
        {FaintedVesk, colourOf(VeskCells)},
        {FaintedMirel, colourOf(MirelCells)},
        {Absorbed, Black},
        {Caught, Black},
        {Reviving, Black},
    };
    for (const Case& t : cases) {
        f.c.count = 0;
        f.add(t.state, 96, 32, -4, 0);
        f.c.animTick = 0;
        drawFrame();
        EXPECT_EQ(middle(96, 32), t.want) << "state " << t.state;
    }
}

TEST_F(DrawCreatures, AFaintedCreatureSetsTheFrameForTheNextButShowsCellZero) {
    f.add(FaintedVesk, 0, 0, 4, 0);
    f.add(Fusing, 64, 0);
    f.c.animTick = 0;
    drawFrame();
    EXPECT_EQ(middle(0, 0), colourOf(VeskCells));
    EXPECT_EQ(corner(0, 0), colourOf(FaintCells));
    EXPECT_EQ(middle(64, 0), colourOf(FusingCells + 4));
}

TEST_F(DrawCreatures, FaintedCreaturesBlinkOnceTheStunReaches150) {
    struct Case {
        int32_t counter;
        int32_t tickBefore;
        uint16_t wantMiddle, wantCorner;
    };
    const Case cases[] = {
        {0, 0, colourOf(MirelCells), colourOf(FaintCells)},        // phase 0
        {149, 3, colourOf(MirelCells), colourOf(FaintCells + 1)},  // phase 1, before 150
        {150, 3, Black, Black},                                    // phase 1: gone
        {180, 5, Black, Black},
        {150, 0, colourOf(MirelCells), colourOf(FaintCells)},  // phase 0: shown
        {150, 6, colourOf(MirelCells), colourOf(FaintCells)},  // tick wraps to 0
    };
    for (const Case& t : cases) {
        f.c.count = 0;
        f.add(FaintedMirel, 128, 128);
        f.c.flashState = FlashStun;
        f.c.flashCounter = t.counter;
        f.c.animTick = t.tickBefore;
        drawFrame();
        EXPECT_EQ(middle(128, 128), t.wantMiddle) << t.counter << " tick " << t.tickBefore;
        EXPECT_EQ(corner(128, 128), t.wantCorner) << t.counter << " tick " << t.tickBefore;
    }
}

TEST_F(DrawCreatures, AWaitingVeskShowsTheReviveCellsInItsLast30Frames) {
    struct Case {
        int32_t timer;
        uint16_t want;
    };
    const Case cases[] = {
        {0, Black},
        {150, Black},
        {151, colourOf(ReviveCells)},
        {160, colourOf(ReviveCells)},
        {161, colourOf(ReviveCells + 1)},
        {170, colourOf(ReviveCells + 1)},
        {171, colourOf(ReviveCells + 2)},
        {180, colourOf(ReviveCells + 2)},
    };
    for (const Case& t : cases) {
        f.c.count = 0;
        f.add(Reviving, 32, 416);
        f.c.timer[0] = t.timer;
        drawFrame();
        EXPECT_EQ(middle(32, 416), t.want) << "timer " << t.timer;
    }
}

TEST_F(DrawCreatures, LaterSlotsOverEarlierOnesAndPresentPickupsOverAll) {
    f.add(Vesk, 100, 100, -4, 0);
    f.add(Mirel, 108, 100, -2, 0);
    f.addPickup(92, 100, 1);
    f.addPickup(300, 300, 0);
    f.add(Mirel, 300, 300, -2, 0);
    f.c.animTick = 0;
    drawFrame();
    EXPECT_EQ(headless::pixel(102, 110), colourOf(PickupPicture));   // over both
    EXPECT_EQ(headless::pixel(126, 110), colourOf(MirelCells + 6));  // over the vesk
    EXPECT_EQ(headless::pixel(135, 110), colourOf(MirelCells + 6));
    EXPECT_EQ(middle(300, 300), colourOf(MirelCells + 6));  // a taken pickup is not drawn
}

// What the additive yellow box adds to black at a strength, in the
// back buffer's precision: 5 bits of red, 6 of green.
uint16_t yellowOverBlack(int strength) {
    const int red = 31 * strength / 255;
    const int green = 63 * strength / 255;
    return static_cast<uint16_t>((red << 11) | (green << 5));
}

TEST_F(DrawCreatures, TheBurstRampsUpOverEightFramesThenTheStunBegins) {
    f.c.flashState = FlashBurst;
    f.c.flashCounter = 128;
    for (int strength = 128; strength <= 240; strength += 16) {
        ASSERT_EQ(f.c.flashState, FlashBurst);
        drawFrame();
        for (int y : {0, 240, 479}) {
            for (int x : {0, 240, 479}) {
                EXPECT_EQ(headless::pixel(x, y), yellowOverBlack(strength))
                    << "strength " << strength << " at " << x << "," << y;
            }
            EXPECT_EQ(headless::pixel(480, y), Black) << "the panel, strength " << strength;
            EXPECT_EQ(headless::pixel(639, y), Black) << "the panel, strength " << strength;
        }
    }
    EXPECT_EQ(f.c.flashState, FlashStun);
    EXPECT_EQ(f.c.flashCounter, 0);

    drawFrame();
    EXPECT_EQ(headless::pixel(240, 240), Black);
    EXPECT_EQ(f.c.flashState, FlashStun);
    EXPECT_EQ(f.c.flashCounter, 0);  // the life cycle counts the stun
}

TEST_F(DrawCreatures, TheOverlayCoversTheCreaturesAndPickups) {
    f.add(Vesk, 64, 64, -4, 0);
    f.c.animTick = 0;
    f.c.flashState = FlashBurst;
    f.c.flashCounter = 128;
    drawFrame();
    const uint16_t vesk = colourOf(VeskCells + 6);
    EXPECT_NE(middle(64, 64), vesk);
    EXPECT_GT(middle(64, 64) >> 11, vesk >> 11);  // yellow added to its red
}

TEST_F(DrawCreatures, AfterABurstFrameDrawingStaysAdditiveUntilTheNextCall) {
    const uint16_t blue = static_cast<uint16_t>(platform::colourOf(0, 0, 255));
    f.add(Vesk, 64, 64, -4, 0);
    f.c.animTick = 0;
    f.c.flashState = FlashBurst;
    f.c.flashCounter = 128;
    drawFrame();

    // The player and the panel come next in the frame: still added at 128.
    platform::drawBox(500, 10, 510, 20, blue, 1);
    EXPECT_EQ(headless::pixel(505, 15), 31 * 128 / 255);

    // The next frame's field and creatures too, up to the blend reset.
    platform::clearScreen();
    platform::drawBox(500, 10, 510, 20, blue, 1);
    EXPECT_EQ(headless::pixel(505, 15), 31 * 128 / 255);
    f.c.flashState = FlashIdle;
    f.c.drawCreatures();
    const uint16_t vesk = colourOf(VeskCells + 6);
    EXPECT_NE(middle(64, 64), vesk);

    // From the reset on, plain drawing again.
    platform::drawBox(500, 10, 510, 20, blue, 1);
    EXPECT_EQ(headless::pixel(505, 15), blue);
}

}  // namespace
