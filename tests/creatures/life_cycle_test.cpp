// The life cycle: movement, fusion order and pause, the stun with its split
// and wake-up, pickups put back, and the revival wait.
#include <gtest/gtest.h>

#include "tests/creatures/creature_field.h"

namespace {

// The life cycle adds the velocity without looking at the wall flags: blocked on all sides, the
// vesk still goes from 64 to 60. Keeping creatures out of walls is therefore up to whatever sets
// the velocity beforehand.
TEST(LifeCycle, IdleMovesEveryCreatureByItsVelocityWithoutWalls) {
    CreatureField f;
    f.add(Vesk, 64, 64, -4, 0);
    f.add(Caught, 64, 64, 0, 4);  // whatever its state
    f.walls(0, "LRUD");
    f.live(1);
    EXPECT_EQ(f.c.movers[0].x, 60);
    EXPECT_EQ(f.c.movers[1].y, 68);
}

TEST(LifeCycle, NothingMovesDuringTheBurstWhileWaitsRunOn) {
    CreatureField f;
    f.add(Vesk, 64, 64, -4, 0);
    const int waiting = f.add(Reviving, 128, 128);
    f.c.flashState = FlashBurst;
    f.c.flashCounter = 128;
    f.live(3);
    EXPECT_EQ(f.c.movers[0].x, 64);
    EXPECT_EQ(f.c.timer[waiting], 3);
    EXPECT_EQ(f.c.flashCounter, 128);  // drawing raises it, not the life cycle
}

// Both vesks are in reach, 10 pixels off on each axis for slot 0 and 14 for slot 2, yet one
// meeting uses up one vesk. The timer reads 1 because the frame of the meeting already counts
// toward the pause.
TEST(LifeCycle, AMirelFusesWithTheLowestIndexVeskItMeets) {
    CreatureField f;
    const int vesk0 = f.add(Vesk, 100, 100);
    const int mirel = f.add(Mirel, 110, 90);
    const int vesk2 = f.add(Vesk, 96, 104);
    f.live(1);
    EXPECT_EQ(f.c.state[mirel], Fusing);
    EXPECT_EQ(f.c.state[vesk0], Absorbed);
    EXPECT_EQ(f.c.state[vesk2], Vesk);
    EXPECT_EQ(f.c.movers[mirel].x, 100);  // on the vesk's spot
    EXPECT_EQ(f.c.movers[mirel].y, 100);
    EXPECT_EQ(f.c.timer[mirel], 1);
}

// Mirels are served in slot order, and a vesk absorbed earlier in the same pass no longer counts.
// Mirel 0 takes the vesk at 102, so mirel 1 goes on to the one at 118, 14 pixels away; that one is
// 18 from mirel 0, out of its reach. With no second vesk, mirel 1 stays a mirel where it stands.
TEST(LifeCycle, TwoMirelsOnOneVeskTheLowerFusesTheOtherPassesOn) {
    CreatureField f;
    const int mirel0 = f.add(Mirel, 100, 100);
    const int mirel1 = f.add(Mirel, 104, 100);
    const int vesk = f.add(Vesk, 102, 100);
    const int farVesk = f.add(Vesk, 118, 100);  // meets mirel 1 only
    f.live(1);
    EXPECT_EQ(f.c.state[mirel0], Fusing);
    EXPECT_EQ(f.c.state[vesk], Absorbed);
    EXPECT_EQ(f.c.state[mirel1], Fusing);
    EXPECT_EQ(f.c.state[farVesk], Absorbed);
    EXPECT_EQ(f.c.movers[mirel1].x, 118);

    CreatureField lone;
    lone.add(Mirel, 100, 100);
    const int second = lone.add(Mirel, 104, 100);
    lone.add(Vesk, 102, 100);
    lone.live(1);
    EXPECT_EQ(lone.c.state[second], Mirel);
    EXPECT_EQ(lone.c.movers[second].x, 104);
}

// Both axes must differ by 15 at most. The x cases also pin the order of steps: measured before
// the move, a vesk at 114 would be 14 away and fuse, and one at 83 would be 17 away and not.
TEST(LifeCycle, MeetingIsWithinFifteenPixelsAfterTheMove) {
    struct Case {
        int32_t veskX, veskY;
        bool fuses;
    };
    // The mirel walks from (100, 100) to (98, 100) first.
    const Case cases[] = {
        {113, 100, true}, {114, 100, false}, {83, 100, true}, {82, 100, false},
        {98, 115, true},  {98, 116, false},  {98, 85, true},  {98, 84, false},
    };
    for (const Case& t : cases) {
        CreatureField f;
        f.add(Mirel, 100, 100, -2, 0);
        f.add(Vesk, t.veskX, t.veskY);
        f.live(1);
        EXPECT_EQ(f.c.state[0] == Fusing, t.fuses) << t.veskX << "," << t.veskY;
    }
}

// The meeting makes the timer 1, so it reads 30 after 30 cycles and the next one ends the pause.
// That cycle also clears the timer and raises the speed from the mirel's 2 to 4.
TEST(LifeCycle, TheFusingPauseLasts31LifeCyclesThenTheHunterHeadsUp) {
    CreatureField f;
    f.add(Mirel, 100, 100);
    f.add(Vesk, 100, 100);
    f.live(30);
    EXPECT_EQ(f.c.state[0], Fusing);
    EXPECT_EQ(f.c.timer[0], 30);
    f.live(1);
    EXPECT_EQ(f.c.state[0], Fused);
    EXPECT_EQ(f.c.timer[0], 0);
    EXPECT_EQ(f.c.movers[0].speed, 4);
    EXPECT_EQ(f.c.movers[0].vx, 0);
    EXPECT_EQ(f.c.movers[0].vy, -4);
    EXPECT_EQ(f.c.state[1], Absorbed);
}

// A field in the stun as drawing hands it over: flash counter 0.
CreatureField stunned() {
    // Creatures added to this field keep their waking states until the first life cycle, which
    // makes them faint.
    CreatureField f;
    f.c.flashState = FlashStun;
    f.c.flashCounter = 0;
    return f;
}

// The first cycle both faints the creatures and counts as 1, so the counter shows 180 while the
// stun still holds. Waking replaces the old velocity with the creature's speed to the left, and
// the move follows in the same cycle: 200 - 4 = 196 for the vesk, 300 - 2 = 298 for the mirel. The
// caught creature gets the step too, though its state stays.
TEST(LifeCycle, TheStunHolds180FramesAndWakesEveryoneWithOneStepLeftInThe181st) {
    CreatureField f = stunned();
    const int vesk = f.add(Vesk, 200, 200, 4, 0);
    const int mirel = f.add(Mirel, 300, 300, 0, 2);
    const int caught = f.add(Caught, 64, 64);
    f.live(180);
    EXPECT_EQ(f.c.flashState, FlashStun);
    EXPECT_EQ(f.c.flashCounter, 180);
    EXPECT_EQ(f.c.state[vesk], FaintedVesk);
    EXPECT_EQ(f.c.state[mirel], FaintedMirel);
    EXPECT_EQ(f.c.movers[vesk].x, 200);
    EXPECT_EQ(f.c.movers[mirel].y, 300);

    f.live(1);
    EXPECT_EQ(f.c.flashState, FlashIdle);
    EXPECT_EQ(f.c.flashCounter, 0);
    EXPECT_EQ(f.c.state[vesk], Vesk);
    EXPECT_EQ(f.c.state[mirel], Mirel);
    EXPECT_EQ(f.c.state[caught], Caught);
    EXPECT_EQ(f.c.movers[vesk].x, 196);
    EXPECT_EQ(f.c.movers[vesk].vx, -4);
    EXPECT_EQ(f.c.movers[mirel].x, 298);
    EXPECT_EQ(f.c.movers[mirel].y, 300);
    EXPECT_EQ(f.c.movers[mirel].vy, 0);
    EXPECT_EQ(f.c.movers[caught].x, 60);
}

// From 100, 80 cycles bring the counter to 180 and the 81st wakes the field, moving the waiting
// vesk from 128 to 124. Its own timer then stands at 81, so 100 more frames reach the 181 it
// needs. These go through play, since live alone would repeat the left step every frame.
TEST(LifeCycle, AVeskWaitingThroughTheWakeUpComesOutFourPixelsLeftOfHome) {
    CreatureField f = stunned();
    f.c.flashCounter = 100;
    f.add(Reviving, 128, 64);
    f.live(81);  // the stun's last frame
    EXPECT_EQ(f.c.state[0], Reviving);
    EXPECT_EQ(f.c.movers[0].x, 124);
    f.play(100, playerAt(0, 0));  // steering holds it still again
    EXPECT_EQ(f.c.state[0], Vesk);
    EXPECT_EQ(f.c.movers[0].x, 124);
    EXPECT_EQ(f.c.movers[0].y, 64);
}

// The vesk appears 32 pixels opposite to the hunter's velocity, each axis then held within 0 to
// 448. From 440 moving left that is 472, cut to 448; from -40 moving right it is -72, raised to 0.
// The hunter itself stays put, even off the field.
TEST(LifeCycle, ASplittingHunterReleasesItsVeskOneStepBehindWithinTheField) {
    struct Case {
        const char* what;
        int32_t x, y, vx, vy;
        int32_t wantX, wantY;
    };
    const Case cases[] = {
        {"moving left at 440: clamped to 448", 440, 64, -4, 0, 448, 64},
        {"moving left at 200", 200, 64, -4, 0, 232, 64},
        {"moving right at 16: clamped to 0", 16, 64, 4, 0, 0, 64},
        {"moving right at 200", 200, 64, 4, 0, 168, 64},
        {"moving up at 0", 64, 0, 0, -4, 64, 32},
        {"moving up at 420: clamped to 448", 64, 420, 0, -4, 64, 448},
        {"moving down at 10: clamped to 0", 64, 10, 0, 4, 64, 0},
        {"standing still: on the spot", 96, 96, 0, 0, 96, 96},
        {"off the field to the left", -40, 96, 4, 0, 0, 96},
    };
    for (const Case& t : cases) {
        CreatureField f = stunned();
        const int hunter = f.add(Fused, t.x, t.y, t.vx, t.vy);
        const int inside = f.add(Absorbed, 0, 0);
        f.live(1);
        EXPECT_EQ(f.c.state[hunter], FaintedMirel) << t.what;
        EXPECT_EQ(f.c.movers[hunter].speed, 2) << t.what;
        EXPECT_EQ(f.c.movers[hunter].x, t.x) << t.what;
        EXPECT_EQ(f.c.state[inside], FaintedVesk) << t.what;
        EXPECT_EQ(f.c.movers[inside].x, t.wantX) << t.what;
        EXPECT_EQ(f.c.movers[inside].y, t.wantY) << t.what;
    }
}

// Hunters and absorbed creatures are paired by slot order alone. Hunter A moves left, so its vesk
// lands at 100 + 32 = 132; hunter B moves down, so its vesk lands at 300 - 32 = 268.
TEST(LifeCycle, TheLowerHunterReleasesTheLowestAbsorbedCreature) {
    CreatureField f = stunned();
    const int hunterA = f.add(Fused, 100, 100, -4, 0);
    const int absorbedLow = f.add(Absorbed, 0, 0);
    const int hunterB = f.add(Fused, 300, 300, 0, 4);
    const int absorbedHigh = f.add(Absorbed, 0, 0);
    f.live(1);
    EXPECT_EQ(f.c.state[hunterA], FaintedMirel);
    EXPECT_EQ(f.c.state[hunterB], FaintedMirel);
    EXPECT_EQ(f.c.movers[absorbedLow].x, 132);
    EXPECT_EQ(f.c.movers[absorbedLow].y, 100);
    EXPECT_EQ(f.c.movers[absorbedHigh].x, 300);
    EXPECT_EQ(f.c.movers[absorbedHigh].y, 268);
}

// The first hunter has already released the single absorbed vesk when the second one's turn comes,
// so the second faints without placing anything.
TEST(LifeCycle, AHunterWithNothingAbsorbedJustFaints) {
    CreatureField f = stunned();
    f.add(Fused, 100, 100, -4, 0);
    const int other = f.add(Fused, 200, 200, -4, 0);
    const int inside = f.add(Absorbed, 0, 0);
    f.live(1);
    EXPECT_EQ(f.c.movers[inside].x, 132);  // taken by the first hunter
    EXPECT_EQ(f.c.state[other], FaintedMirel);
    EXPECT_EQ(f.c.movers[other].x, 200);
}

// All three share one spot, where an idle field would fuse the pair and bring the pickup back in
// the first cycle.
TEST(LifeCycle, NothingFusesAndNoPickupReturnsDuringTheStun) {
    CreatureField f = stunned();
    f.add(Mirel, 100, 100);
    f.add(Vesk, 100, 100);
    f.addPickup(100, 100, 0);
    f.live(10);
    EXPECT_EQ(f.c.state[0], FaintedMirel);
    EXPECT_EQ(f.c.state[1], FaintedVesk);
    EXPECT_EQ(f.c.present[0], 0);
}

TEST(LifeCycle, OnlyAWalkingMirelPutsATakenPickupBack) {
    struct Case {
        int32_t state;
        int32_t present;
        int32_t dx;
        int32_t wantPresent;
    };
    // The reach is the same 15 pixels as for a meeting, on either side. The fourth case shows that
    // a present pickup is left present, not toggled.
    const Case cases[] = {
        {Mirel, 0, 15, 1}, {Mirel, 0, 16, 0},       {Mirel, 0, -15, 1}, {Mirel, 1, 0, 1},
        {Fused, 0, 0, 0},  {FaintedMirel, 0, 0, 0}, {Fusing, 0, 0, 0},  {Vesk, 0, 0, 0},
    };
    for (const Case& t : cases) {
        CreatureField f;
        f.add(t.state, 200 + t.dx, 200);
        f.addPickup(200, 200, t.present);
        f.live(1);
        EXPECT_EQ(f.c.present[0], t.wantPresent) << "state " << t.state << " dx " << t.dx;
    }
}

// The search does not stop at the first hit: slots 0 and 2 are each 4 pixels away and both return,
// while slot 1 between them is too far.
TEST(LifeCycle, AMirelPutsBackEveryTakenPickupItStandsOn) {
    CreatureField f;
    f.add(Mirel, 200, 200);
    f.addPickup(196, 200, 0);
    f.addPickup(300, 300, 0);
    f.addPickup(204, 200, 0);
    f.live(1);
    EXPECT_EQ(f.c.present[0], 1);
    EXPECT_EQ(f.c.present[1], 0);
    EXPECT_EQ(f.c.present[2], 1);
}

// The revival comes after the move, so the vesk is already heading left at 4 but still stands on
// its home. Unlike the fusing timer, this one is left at its final value, 181.
TEST(LifeCycle, AVeskComesOutAfterExactly181FramesOfWaiting) {
    CreatureField f;
    f.add(Reviving, 96, 160, 0, 0);
    f.c.movers[0].speed = 2;  // the revival sets a vesk's speed
    f.live(180);
    EXPECT_EQ(f.c.state[0], Reviving);
    EXPECT_EQ(f.c.toAppear, 15);
    f.live(1);
    EXPECT_EQ(f.c.state[0], Vesk);
    EXPECT_EQ(f.c.timer[0], 181);
    EXPECT_EQ(f.c.toAppear, 14);
    EXPECT_EQ(f.c.movers[0].speed, 4);
    EXPECT_EQ(f.c.movers[0].vx, -4);
    EXPECT_EQ(f.c.movers[0].vy, 0);
    EXPECT_EQ(f.c.movers[0].x, 96);
    EXPECT_EQ(f.c.movers[0].y, 160);
}

// Starting the timer at 180 makes the single cycle the one that revives. The result is raised to
// 0, not merely left alone, so -2 also ends at 0.
TEST(LifeCycle, RevivalNeverTakesToAppearBelowZero) {
    struct Case {
        int32_t before, after;
    };
    for (const Case& t : {Case{3, 2}, Case{1, 0}, Case{0, 0}, Case{-2, 0}}) {
        CreatureField f;
        f.add(Reviving, 96, 160);
        f.c.timer[0] = 180;
        f.c.toAppear = t.before;
        f.live(1);
        EXPECT_EQ(f.c.toAppear, t.after) << "from " << t.before;
    }
}

// Fainting is handled before the revival within a cycle, so a vesk that comes out mid-stun stays
// awake until the next one.
TEST(LifeCycle, AVeskRevivedDuringTheStunFaintsInTheNextFrame) {
    CreatureField f = stunned();
    f.add(Reviving, 96, 160);
    f.c.timer[0] = 180;
    f.live(1);
    EXPECT_EQ(f.c.state[0], Vesk);
    f.live(1);
    EXPECT_EQ(f.c.state[0], FaintedVesk);
}

}  // namespace
