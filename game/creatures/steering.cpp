// Steering: once per Play frame every creature chooses its velocity from its
// state, its wall flags and a target. Vesks head for the nearest mirel,
// mirels for the place of a taken pickup (else the player), fused hunters
// for the player; every other state is held still. Steering only writes
// velocities: the life cycle moves the creatures right after it.
#include "game/creatures/creatures.h"

namespace {

enum class Move { Left, Right, Up, Down };

// Whether an alternative only counts when it turns toward the target.
enum class Aim { TowardTarget, Anyway };

struct Alternative {
    Move move;
    Aim aim;
};

// What a rule asks of the velocity the creature had when its turn began.
enum class Condition {
    SidewaysAheadFreeInTargetColumn,  // (vx < 0 and L free or vx > 0 and R free) and tx = x
    VerticalAheadFreeInTargetRow,     // (vy < 0 and U free or vy > 0 and D free) and ty = y
    MovingSideways,                   // vx != 0
    MovingVertically,                 // vy != 0
    SidewaysAheadBlocked,             // vx < 0 and L blocked, or vx > 0 and R blocked
    VerticalAheadBlocked,             // vy < 0 and U blocked, or vy > 0 and D blocked
};

constexpr int MaxAlternatives = 6;

struct Rule {
    Condition condition;
    int alternativeCount;
    Alternative alternatives[MaxAlternatives];
};

constexpr Alternative TowardUp{Move::Up, Aim::TowardTarget};
constexpr Alternative TowardDown{Move::Down, Aim::TowardTarget};
constexpr Alternative TowardLeft{Move::Left, Aim::TowardTarget};
constexpr Alternative TowardRight{Move::Right, Aim::TowardTarget};
constexpr Alternative AnyUp{Move::Up, Aim::Anyway};
constexpr Alternative AnyDown{Move::Down, Aim::Anyway};
constexpr Alternative AnyLeft{Move::Left, Aim::Anyway};
constexpr Alternative AnyRight{Move::Right, Aim::Anyway};

// A vesk runs mostly sideways.
constexpr Rule VeskRules[] = {
    {Condition::SidewaysAheadFreeInTargetColumn, 2, {TowardUp, TowardDown}},
    {Condition::MovingVertically, 4, {TowardLeft, TowardRight, AnyLeft, AnyRight}},
    {Condition::SidewaysAheadBlocked, 6, {TowardUp, TowardDown, AnyUp, AnyDown, AnyLeft, AnyRight}},
};

// A mirel runs mostly up and down.
constexpr Rule MirelRules[] = {
    {Condition::VerticalAheadFreeInTargetRow, 2, {TowardLeft, TowardRight}},
    {Condition::MovingSideways, 4, {TowardUp, TowardDown, AnyUp, AnyDown}},
    {Condition::VerticalAheadBlocked,
     6,
     {TowardLeft, TowardRight, AnyLeft, AnyRight, AnyUp, AnyDown}},
};

// A fused hunter chases the player.
constexpr Rule FusedRules[] = {
    {Condition::VerticalAheadFreeInTargetRow, 2, {TowardLeft, TowardRight}},
    {Condition::SidewaysAheadFreeInTargetColumn, 2, {TowardUp, TowardDown}},
    {Condition::MovingSideways, 4, {TowardUp, TowardDown, AnyUp, AnyDown}},
    {Condition::VerticalAheadBlocked,
     6,
     {TowardLeft, TowardRight, AnyLeft, AnyRight, AnyUp, AnyDown}},
};

struct Target {
    int32_t x;
    int32_t y;
};

bool blocked(const WallFlags& walls, Move move) {
    switch (move) {
    case Move::Left:
        return walls.left != 0;
    case Move::Right:
        return walls.right != 0;
    case Move::Up:
        return walls.up != 0;
    case Move::Down:
        return walls.down != 0;
    }
    return true;
}

bool towardTarget(const Mover& mover, Target target, Move move) {
    switch (move) {
    case Move::Left:
        return target.x < mover.x;
    case Move::Right:
        return target.x > mover.x;
    case Move::Up:
        return target.y < mover.y;
    case Move::Down:
        return target.y > mover.y;
    }
    return false;
}

bool holds(Condition condition, int32_t vx, int32_t vy, const WallFlags& walls, const Mover& mover,
           Target target) {
    const bool sidewaysAheadFree = (vx < 0 && walls.left == 0) || (vx > 0 && walls.right == 0);
    const bool verticalAheadFree = (vy < 0 && walls.up == 0) || (vy > 0 && walls.down == 0);
    switch (condition) {
    case Condition::SidewaysAheadFreeInTargetColumn:
        return sidewaysAheadFree && target.x == mover.x;
    case Condition::VerticalAheadFreeInTargetRow:
        return verticalAheadFree && target.y == mover.y;
    case Condition::MovingSideways:
        return vx != 0;
    case Condition::MovingVertically:
        return vy != 0;
    case Condition::SidewaysAheadBlocked:
        return (vx < 0 && walls.left != 0) || (vx > 0 && walls.right != 0);
    case Condition::VerticalAheadBlocked:
        return (vy < 0 && walls.up != 0) || (vy > 0 && walls.down != 0);
    }
    return false;
}

void take(Mover& mover, Move move) {
    switch (move) {
    case Move::Left:
        mover.vx = -mover.speed;
        mover.vy = 0;
        break;
    case Move::Right:
        mover.vx = mover.speed;
        mover.vy = 0;
        break;
    case Move::Up:
        mover.vx = 0;
        mover.vy = -mover.speed;
        break;
    case Move::Down:
        mover.vx = 0;
        mover.vy = mover.speed;
        break;
    }
}

// Tries the rules in order; the first alternative that is free (and turns
// toward the target where it must) sets the velocity and ends the turn.
// When no rule takes a move the velocity stays as it was.
template <int RuleCount>
void applyRules(const Rule (&rules)[RuleCount], Mover& mover, const WallFlags& walls,
                Target target) {
    const int32_t vx = mover.vx;
    const int32_t vy = mover.vy;
    for (const Rule& rule : rules) {
        if (!holds(rule.condition, vx, vy, walls, mover, target)) continue;
        for (int a = 0; a < rule.alternativeCount; ++a) {
            const Alternative& alternative = rule.alternatives[a];
            if (blocked(walls, alternative.move)) continue;
            if (alternative.aim == Aim::TowardTarget &&
                !towardTarget(mover, target, alternative.move))
                continue;
            take(mover, alternative.move);
            return;
        }
    }
}

// The mirel at the least horizontal distance; the lowest index wins a tie.
// With no mirel at all creature 0 is the target, whatever it is.
Target nearestMirel(const Creatures& creatures, int i) {
    int32_t best = 999;
    int chosen = 0;
    for (int j = 0; j < creatures.count; ++j) {
        if (creatures.state[j] != Mirel) continue;
        int32_t d = creatures.movers[i].x - creatures.movers[j].x;
        if (d < 0) d = -d;
        if (d < best) {
            best = d;
            chosen = j;
        }
    }
    return {creatures.movers[chosen].x, creatures.movers[chosen].y};
}

// The place of the taken pickup with the highest index, else the player.
Target mirelTarget(const Creatures& creatures, const Mover& player) {
    Target target{player.x, player.y};
    for (int k = 0; k < creatures.pickupCount; ++k) {
        if (creatures.present[k] == 0) target = {creatures.pickupX[k], creatures.pickupY[k]};
    }
    return target;
}

// Vesks, mirels and fused hunters follow their rules; every other state is
// held still.
void steerOne(Creatures& creatures, int i, const Mover& player) {
    Mover& mover = creatures.movers[i];
    const WallFlags& walls = creatures.wallFlags[i];
    switch (creatures.state[i]) {
    case Vesk:
        applyRules(VeskRules, mover, walls, nearestMirel(creatures, i));
        return;
    case Mirel:
        applyRules(MirelRules, mover, walls, mirelTarget(creatures, player));
        return;
    case Fused:
        applyRules(FusedRules, mover, walls, Target{player.x, player.y});
        return;
    case Fusing:
    case Absorbed:
    case FaintedVesk:
    case FaintedMirel:
    case Reviving:
    case Caught:
        break;
    }
    mover.vx = 0;
    mover.vy = 0;
}

}  // namespace

void Creatures::steer(Mover player) {
    for (int i = 0; i < count; ++i) {
        steerOne(*this, i, player);
    }
}
