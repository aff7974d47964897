// Test contacts: pickups first, then creatures in slot order; catching,
// the reserve, the count to catch and the miss.
#include <gtest/gtest.h>

#include "tests/creatures/creature_field.h"

namespace {

// Shared by all the tests, so the creatures and pickups below are placed around 200, 200.
const Mover Player = playerAt(200, 200);

TEST(Contacts, TouchingMeansWithinFifteenPixelsOnBothAxes) {
    struct Case {
        int32_t dx, dy;
        int want;
    };
    // The edge is inclusive: 15 touches and 16 does not, in either direction. The last case is
    // near enough across but not down, which shows that both axes must hold.
    const Case cases[] = {
        {0, 0, ContactCatch},  {15, 15, ContactCatch}, {-15, -15, ContactCatch},
        {16, 0, ContactNone},  {-16, 0, ContactNone},  {0, 16, ContactNone},
        {0, -16, ContactNone}, {15, -16, ContactNone},
    };
    for (const Case& t : cases) {
        CreatureField f;
        f.add(Vesk, 200 + t.dx, 200 + t.dy);
        EXPECT_EQ(f.c.testContacts(Player), t.want) << t.dx << "," << t.dy;
    }
}

TEST(Contacts, ACaughtVeskGoesHomeToWait) {
    CreatureField f;
    const int vesk = f.add(Vesk, 64, 96);
    // The creature is moved from where it was added to 4 pixels from the player on each axis.
    // Position, velocity and timer get values that differ from what the catch must leave, so each
    // reset shows.
    f.c.movers[vesk] = Mover{196, 204, -4, 0, 0, 4, 64, 96};
    f.c.timer[vesk] = 181;
    f.c.toAppear = 7;
    EXPECT_EQ(f.c.testContacts(Player), ContactCatch);
    EXPECT_EQ(f.c.state[vesk], Reviving);
    EXPECT_EQ(f.c.timer[vesk], 0);
    EXPECT_EQ(f.c.movers[vesk].x, 64);
    EXPECT_EQ(f.c.movers[vesk].y, 96);
    EXPECT_EQ(f.c.movers[vesk].vx, 0);
    EXPECT_EQ(f.c.movers[vesk].vy, 0);
    EXPECT_EQ(f.c.movers[vesk].speed, 4);
    EXPECT_EQ(f.c.reserve, 14);
    EXPECT_EQ(f.c.toCatch, 14);
    // A catch takes one from reserve and toCatch but leaves this count alone.
    EXPECT_EQ(f.c.toAppear, 7);
}

TEST(Contacts, TheReserveDecidesBetweenWaitingAndCaughtForGood) {
    struct Case {
        int32_t reserve;
        int32_t wantState, wantReserve;
    };
    // A reserve above 0 pays for the return and drops by one, so 1 still gives Reviving and leaves
    // 0. At 0 or below the creature is caught for good, and a reserve of -3 is brought up to 0.
    for (const Case& t :
         {Case{2, Reviving, 1}, Case{1, Reviving, 0}, Case{0, Caught, 0}, Case{-3, Caught, 0}}) {
        CreatureField f;
        f.add(FaintedVesk, 200, 200);
        f.c.reserve = t.reserve;
        EXPECT_EQ(f.c.testContacts(Player), ContactCatch) << "reserve " << t.reserve;
        EXPECT_EQ(f.c.state[0], t.wantState) << "reserve " << t.reserve;
        EXPECT_EQ(f.c.reserve, t.wantReserve) << "reserve " << t.reserve;
    }
}

TEST(Contacts, TheCatchThatBringsToCatchToZeroIsTheLast) {
    struct Case {
        int32_t toCatch, want;
    };
    for (const Case& t :
         {Case{15, ContactCatch}, Case{2, ContactCatch}, Case{1, ContactLastCatch}}) {
        CreatureField f;
        f.add(Vesk, 200, 200);
        // With toCatch at 1 the answer is ContactLastCatch despite this second Vesk, so the count
        // decides and not who is left.
        f.add(Vesk, 100, 100);  // still on the field
        f.c.toCatch = t.toCatch;
        f.c.reserve = 0;
        EXPECT_EQ(f.c.testContacts(Player), t.want) << "toCatch " << t.toCatch;
        EXPECT_EQ(f.c.toCatch, t.toCatch - 1);
    }
}

TEST(Contacts, OnlyVesksAreCaughtAndOnlyHuntersAreDeadly) {
    struct Case {
        int32_t state;
        int want;
    };
    const Case cases[] = {
        {Vesk, ContactCatch},        {FaintedVesk, ContactCatch}, {Fused, ContactMiss},
        {Mirel, ContactNone},        {Fusing, ContactNone},       {Absorbed, ContactNone},
        {FaintedMirel, ContactNone}, {Reviving, ContactNone},     {Caught, ContactNone},
    };
    for (const Case& t : cases) {
        CreatureField f;
        f.add(t.state, 200, 200);
        EXPECT_EQ(f.c.testContacts(Player), t.want) << "state " << t.state;
        // A creature that is not caught keeps its state, and that includes the Fused one that
        // causes a miss.
        if (t.want != ContactCatch) {
            EXPECT_EQ(f.c.state[0], t.state) << "unchanged";
        }
    }
}

// Both creatures are 4 pixels from the player in both fields and only their slots are swapped. The
// first one that matters ends the search: after a miss in slot 0 the Vesk in slot 1 is not caught
// and toCatch stays at 15.
TEST(Contacts, TheLowerSlotDecidesBetweenAVeskAndAHunter) {
    CreatureField hunterFirst;
    hunterFirst.add(Fused, 196, 200);
    hunterFirst.add(Vesk, 204, 200);
    EXPECT_EQ(hunterFirst.c.testContacts(Player), ContactMiss);
    EXPECT_EQ(hunterFirst.c.state[1], Vesk);
    EXPECT_EQ(hunterFirst.c.toCatch, 15);

    CreatureField veskFirst;
    veskFirst.add(Vesk, 204, 200);
    veskFirst.add(Fused, 196, 200);
    EXPECT_EQ(veskFirst.c.testContacts(Player), ContactCatch);
    EXPECT_EQ(veskFirst.c.state[0], Reviving);
}

TEST(Contacts, AtMostOneVeskIsCaughtPerFrame) {
    CreatureField f;
    // The Mirel touches the player too but is passed over, so the search goes on to slot 1. The
    // catch there ends it, and slot 2 keeps its Vesk.
    f.add(Mirel, 200, 200);
    f.add(Vesk, 204, 200);
    f.add(Vesk, 196, 200);
    EXPECT_EQ(f.c.testContacts(Player), ContactCatch);
    EXPECT_EQ(f.c.state[1], Reviving);
    EXPECT_EQ(f.c.state[2], Vesk);
    EXPECT_EQ(f.c.toCatch, 14);
}

TEST(Contacts, TakingAPickupStartsTheBurst) {
    CreatureField f;
    f.addPickup(208, 192);
    // A pickup alone does not show in the result; its effect is in the present flag and the flash.
    EXPECT_EQ(f.c.testContacts(Player), ContactNone);
    EXPECT_EQ(f.c.present[0], 0);
    EXPECT_EQ(f.c.flashState, FlashBurst);
    EXPECT_EQ(f.c.flashCounter, 128);
}

TEST(Contacts, OfTwoPickupsUnderThePlayerOnlyTheLowerSlotIsTaken) {
    CreatureField f;
    // The search must go past this one instead of stopping at slot 0. The other two are both 10
    // pixels away, so the slot decides between them.
    f.addPickup(100, 100);  // out of reach
    f.addPickup(210, 200);
    f.addPickup(190, 200);
    f.c.testContacts(Player);
    EXPECT_EQ(f.c.present[0], 1);
    EXPECT_EQ(f.c.present[1], 0);
    EXPECT_EQ(f.c.present[2], 1);
}

TEST(Contacts, APickupIsOnlyTakenWhileTheFlashIsIdle) {
    for (int32_t flash : {FlashBurst, FlashStun}) {
        CreatureField f;
        f.addPickup(200, 200);
        f.c.flashState = flash;
        // Taking the pickup would set the counter to 128, so an unchanged 40 shows that a running
        // flash is not started afresh.
        f.c.flashCounter = 40;
        f.c.testContacts(Player);
        EXPECT_EQ(f.c.present[0], 1) << "flash " << flash;
        EXPECT_EQ(f.c.flashState, flash);
        EXPECT_EQ(f.c.flashCounter, 40);
    }
}

TEST(Contacts, ATakenPickupIsNotTakenAgain) {
    CreatureField f;
    // Added with 0, this pickup lies right under the player and still must not start the burst.
    f.addPickup(200, 200, 0);
    f.c.testContacts(Player);
    EXPECT_EQ(f.c.flashState, FlashIdle);
}

TEST(Contacts, ThePickupIsTakenBeforeTheCreaturesDecide) {
    struct Case {
        int32_t state;
        int want;
    };
    // Both a catch and a miss end the creature search early. If pickups were tested after it, this
    // one could be left lying in either case.
    for (const Case& t : {Case{Vesk, ContactCatch}, Case{Fused, ContactMiss}}) {
        CreatureField f;
        f.add(t.state, 200, 200);
        f.addPickup(200, 200);
        EXPECT_EQ(f.c.testContacts(Player), t.want);
        EXPECT_EQ(f.c.present[0], 0);
        EXPECT_EQ(f.c.flashState, FlashBurst);
    }
}

}  // namespace
