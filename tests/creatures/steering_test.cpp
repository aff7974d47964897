// Steering: each kind's rules tried in order, each rule's alternatives in
// order, the targets, and the cases where no rule takes a move.
#include <gtest/gtest.h>

#include "tests/creatures/creature_field.h"

namespace {

constexpr int32_t Home = 128;

struct SteerCase {
    const char* what;
    int32_t vx, vy;
    const char* walls;  // left, right, up, down: a letter is blocked
    int32_t dx, dy;     // the target relative to the creature
    int32_t wantVx, wantVy;
};

// Steers one creature at (128, 128) toward a target at (128 + dx, 128 + dy):
// for a vesk a mirel placed there, for a mirel or a hunter the player.
Mover steerOne(int32_t state, const SteerCase& t) {
    CreatureField f;
    const int i = f.add(state, Home, Home, t.vx, t.vy);
    f.walls(i, t.walls);
    if (state == Vesk) f.add(Mirel, Home + t.dx, Home + t.dy);
    f.c.steer(playerAt(Home + t.dx, Home + t.dy));
    return f.c.movers[i];
}

template <size_t N>
void expectSteering(int32_t state, const SteerCase (&cases)[N]) {
    for (const SteerCase& t : cases) {
        const Mover m = steerOne(state, t);
        EXPECT_EQ(m.vx, t.wantVx) << t.what;
        EXPECT_EQ(m.vy, t.wantVy) << t.what;
    }
}

const SteerCase VeskCases[] = {
    // Rule 1: sideways, way ahead free, target in this column.
    {"left, target above: up", -4, 0, "....", 0, -64, 0, -4},
    {"right, target below: down", 4, 0, "....", 0, 64, 0, 4},
    {"left, target above but up blocked: no rule takes it", -4, 0, "..U.", 0, -64, -4, 0},
    {"left, target on the spot: holds on", -4, 0, "....", 0, 0, -4, 0},
    {"left, target in another column: holds on", -4, 0, "....", 32, -64, -4, 0},
    // Rule 2: moving vertically.
    {"up, target left: left", 0, -4, "....", -32, 0, -4, 0},
    {"up, target right: right", 0, -4, "....", 32, 0, 4, 0},
    {"down, target left but left blocked: right", 0, 4, "L...", -32, 0, 4, 0},
    {"down, target right but right blocked: left", 0, 4, ".R..", 32, 0, -4, 0},
    {"up, target in this column: left first", 0, -4, "....", 0, 64, -4, 0},
    {"up, sides blocked: runs on", 0, -4, "LR..", -32, 0, 0, -4},
    {"up into a wall, sides blocked: runs into it", 0, -4, "LRU.", -32, 0, 0, -4},
    // Rule 3: sideways, way ahead blocked.
    {"left blocked, target above: up", -4, 0, "L...", 32, -64, 0, -4},
    {"left blocked, target below: down", -4, 0, "L...", 32, 64, 0, 4},
    {"left blocked, target above, up blocked: down", -4, 0, "L.U.", 32, -64, 0, 4},
    {"right blocked, target below, down blocked: up", 4, 0, ".R.D", 32, 64, 0, -4},
    {"left blocked, target level: up first", -4, 0, "L...", 32, 0, 0, -4},
    {"left blocked, up and down blocked: right", -4, 0, "L.UD", 32, 0, 4, 0},
    {"right blocked, up and down blocked: left", 4, 0, ".RUD", 32, 0, -4, 0},
    {"walled in: runs into the wall", -4, 0, "LRUD", 32, 0, -4, 0},
    // No velocity: no rule applies.
    {"standing still stays still", 0, 0, "....", 32, 32, 0, 0},
};

const SteerCase MirelCases[] = {
    // Rule 1: vertical, way ahead free, target in this row.
    {"up, target left: left", 0, -2, "....", -64, 0, -2, 0},
    {"down, target right: right", 0, 2, "....", 64, 0, 2, 0},
    {"up, target left but left blocked: holds on", 0, -2, "L...", -64, 0, 0, -2},
    {"up, target in another row: holds on", 0, -2, "....", -64, 32, 0, -2},
    // Rule 2: moving sideways.
    {"left, target above: up", -2, 0, "....", 0, -32, 0, -2},
    {"left, target below: down", -2, 0, "....", 0, 32, 0, 2},
    {"right, target above but up blocked: down", 2, 0, "..U.", 0, -32, 0, 2},
    {"right, target level: up first", 2, 0, "....", 64, 0, 0, -2},
    {"left, up and down blocked: runs on", -2, 0, "..UD", -64, 0, -2, 0},
    {"left into a wall, up and down blocked: runs into it", -2, 0, "L.UD", -64, 0, -2, 0},
    // Rule 3: vertical, way ahead blocked.
    {"up blocked, target left: left", 0, -2, "..U.", -64, 32, -2, 0},
    {"up blocked, target right: right", 0, -2, "..U.", 64, 32, 2, 0},
    {"down blocked, target left, left blocked: right", 0, 2, "L..D", -64, 32, 2, 0},
    {"down blocked, target straight ahead: left first", 0, 2, "...D", 0, 64, -2, 0},
    {"up blocked, left and right blocked: down", 0, -2, "LRU.", 0, 64, 0, 2},
    {"down blocked, left and right blocked: up", 0, 2, "LR.D", 0, 64, 0, -2},
    {"walled in: runs into the wall", 0, 2, "LRUD", 0, 64, 0, 2},
    {"standing still stays still", 0, 0, "....", 32, 32, 0, 0},
};

const SteerCase FusedCases[] = {
    // Rule 1: vertical, way ahead free, player in this row.
    {"up, player left: left", 0, -4, "....", -64, 0, -4, 0},
    {"down, player right: right", 0, 4, "....", 64, 0, 4, 0},
    {"up, player left, left blocked: holds on", 0, -4, "L...", -64, 0, 0, -4},
    // Rule 2: sideways, way ahead free, player in this column.
    {"left, player above: up", -4, 0, "....", 0, -64, 0, -4},
    {"right, player below: down", 4, 0, "....", 0, 64, 0, 4},
    // Rule 3: moving sideways at all.
    {"left, player above, up blocked: down", -4, 0, "..U.", 0, -64, 0, 4},
    {"left, player on the spot: up first", -4, 0, "....", 0, 0, 0, -4},
    {"left blocked, player below-left: down", -4, 0, "L...", -64, 64, 0, 4},
    {"left, up and down blocked: runs on", -4, 0, "..UD", -64, 0, -4, 0},
    {"left into a wall, up and down blocked: runs into it", -4, 0, "L.UD", -64, 0, -4, 0},
    // Rule 4: vertical, way ahead blocked.
    {"up blocked, player right: right", 0, -4, "..U.", 64, 0, 4, 0},
    {"up blocked, player straight ahead, left blocked: right", 0, -4, "L.U.", 0, -64, 4, 0},
    {"down blocked, left and right blocked: up", 0, 4, "LR.D", 0, 64, 0, -4},
    {"walled in: runs into the wall", 0, 4, "LRUD", 0, 64, 0, 4},
    {"up free, player in another row and column: holds on", 0, -4, "....", 64, 64, 0, -4},
    {"standing still stays still", 0, 0, "....", 32, 32, 0, 0},
};

TEST(Steering, VeskRulesInOrder) { expectSteering(Vesk, VeskCases); }

TEST(Steering, MirelRulesInOrder) { expectSteering(Mirel, MirelCases); }

TEST(Steering, FusedRulesInOrder) { expectSteering(Fused, FusedCases); }

TEST(Steering, EveryOtherStateIsHeldStill) {
    for (int32_t state : {0 + Fusing, 0 + Absorbed, 0 + FaintedVesk, 0 + FaintedMirel, 0 + Reviving,
                          0 + Caught, 4}) {
        CreatureField f;
        f.add(state, Home, Home, -4, 0);
        f.c.steer(playerAt(0, 0));
        EXPECT_EQ(f.c.movers[0].vx, 0) << "state " << state;
        EXPECT_EQ(f.c.movers[0].vy, 0) << "state " << state;
    }
}

// A vesk moving up with both sides free turns toward its target's side.
int32_t veskTurn(CreatureField& f, int vesk) {
    f.c.steer(playerAt(0, 0));
    return f.c.movers[vesk].vx;
}

TEST(Steering, VeskTargetsTheHorizontallyNearestMirel) {
    CreatureField f;
    const int vesk = f.add(Vesk, 128, 128, 0, -4);
    f.add(Mirel, 160, 448);  // 32 across, far below
    f.add(Mirel, 64, 128);   // 64 across, same row
    EXPECT_EQ(veskTurn(f, vesk), 4);
}

TEST(Steering, EquallyDistantMirelsGoToTheLowerIndex) {
    CreatureField left;
    const int a = left.add(Vesk, 128, 128, 0, -4);
    left.add(Mirel, 96, 0);
    left.add(Mirel, 160, 128);
    EXPECT_EQ(veskTurn(left, a), -4);

    CreatureField right;
    const int b = right.add(Vesk, 128, 128, 0, -4);
    right.add(Mirel, 160, 0);
    right.add(Mirel, 96, 128);
    EXPECT_EQ(veskTurn(right, b), 4);
}

TEST(Steering, WithoutAMirelEveryVeskTargetsCreatureZero) {
    CreatureField f;
    f.add(Caught, 320, 0);
    const int vesk = f.add(Vesk, 128, 128, 0, -4);
    f.add(Fusing, 0, 128);
    EXPECT_EQ(veskTurn(f, vesk), 4);
}

TEST(Steering, AMirelAtLeast999AcrossIsNoTarget) {
    CreatureField f;
    f.add(Caught, 0, 0);
    const int vesk = f.add(Vesk, 128, 128, 0, -4);
    f.add(Mirel, 128 + 999, 128);
    EXPECT_EQ(veskTurn(f, vesk), -4);
}

TEST(Steering, AVeskThatIsCreatureZeroTargetsItselfWithoutAMirel) {
    CreatureField f;
    f.add(Vesk, 128, 128, 0, -4);
    f.walls(0, "L...");
    f.c.steer(playerAt(0, 0));
    EXPECT_EQ(f.c.movers[0].vx, 4);  // only the fixed alternatives count
    EXPECT_EQ(f.c.movers[0].vy, 0);
}

// A mirel moving left with up and down free turns toward its target's row.
int32_t mirelTurn(CreatureField& f, Mover player) {
    f.c.steer(player);
    return f.c.movers[0].vy;
}

TEST(Steering, MirelHeadsForTheHighestTakenPickupElseThePlayer) {
    // Pickup 0 lies above the mirel, pickup 1 below it.
    struct Case {
        const char* what;
        int32_t present0, present1;
        int32_t playerY;
        int32_t wantVy;
    };
    const Case cases[] = {
        {"none taken: the player below", 1, 1, 448, 2},
        {"none taken: the player above", 1, 1, 0, -2},
        {"pickup 0 taken: above, not the player below", 0, 1, 448, -2},
        {"pickup 1 taken: below, not the player above", 1, 0, 0, 2},
        {"both taken: the higher slot below", 0, 0, 0, 2},
    };
    for (const Case& t : cases) {
        CreatureField f;
        f.add(Mirel, 128, 128, -2, 0);
        f.addPickup(128, 0, t.present0);
        f.addPickup(128, 256, t.present1);
        EXPECT_EQ(mirelTurn(f, playerAt(128, t.playerY)), t.wantVy) << t.what;
    }
}

TEST(Steering, FusedHuntersIgnoreTakenPickups) {
    CreatureField f;
    f.add(Fused, 128, 128, -4, 0);
    f.addPickup(128, 448, 0);
    f.c.steer(playerAt(128, 0));
    EXPECT_EQ(f.c.movers[0].vy, -4);
}

TEST(Steering, NeverMovesACreature) {
    CreatureField f;
    f.add(Vesk, 128, 128, -4, 0);
    f.add(Mirel, 64, 64, 0, 2);
    f.add(Fused, 32, 32, 4, 0);
    f.c.steer(playerAt(0, 0));
    EXPECT_EQ(f.c.movers[0].x, 128);
    EXPECT_EQ(f.c.movers[1].y, 64);
    EXPECT_EQ(f.c.movers[2].x, 32);
}

}  // namespace
