/*
 * Folds the game state into one 64-bit value by feeding field after field to a single running
 * hash, and separately copies a few fields into a summary that can be read by index. The order of
 * feeding is part of the result, so moving, adding or dropping a field makes new hashes disagree
 * with ones stored earlier.
 */
#include "game/flow/state_hash.h"

#include <initializer_list>

#include "game/fnv1a.h"

namespace {

// FNV-1a over each 32-bit word's bytes, low byte first, so the hash is the
// same on every machine.
struct Hasher {
    uint64_t value = fnv1a::Start64;

    void word(int32_t word) { value = fnv1a::word64(static_cast<uint32_t>(word), value); }
    void mover(const Mover& m) {
        for (const int32_t w : {m.x, m.y, m.vx, m.vy, m.speed, m.homeX, m.homeY}) word(w);
    }
    void walls(const WallFlags& flags) {
        for (const int32_t w : {flags.left, flags.right, flags.up, flags.down}) word(w);
    }
};

// Keeps a loop bound inside its array even when the stored count is out of range: with `most` 4,
// -1 gives 0 and 9 gives 4.
int32_t clamped(int32_t count, int32_t most) { return count < 0 ? 0 : count > most ? most : count; }

}  // namespace

// The slots past the counts are not part of the state: the game never reads
// them.
uint64_t stateHash(const Player& player, const StageMap& map, const Creatures& creatures,
                   const SidePanel& panel) {
    Hasher hash;
    hash.mover(player.mover);
    hash.walls(player.walls);
    hash.word(player.animTick);
    hash.word(player.frame);

    for (const int32_t tile : map.tiles) hash.word(tile);
    hash.walls(map.probeResult);

    const int32_t count = clamped(creatures.count, MaxCreatures);
    // The count goes in as stored, not clamped, so an out-of-range count still alters the hash.
    hash.word(creatures.count);
    for (int32_t i = 0; i < count; ++i) {
        hash.mover(creatures.movers[i]);
        hash.walls(creatures.wallFlags[i]);
        hash.word(creatures.state[i]);
        hash.word(creatures.timer[i]);
    }
    const int32_t pickups = clamped(creatures.pickupCount, MaxPickups);
    hash.word(creatures.pickupCount);
    for (int32_t j = 0; j < pickups; ++j) {
        hash.word(creatures.pickupX[j]);
        hash.word(creatures.pickupY[j]);
        hash.word(creatures.present[j]);
    }
    for (const int32_t w :
         {creatures.animTick, creatures.dirFrame, creatures.flashState, creatures.flashCounter,
          creatures.reserve, creatures.toCatch, creatures.toAppear}) {
        hash.word(w);
    }

    // The panel holds its own toAppear, which playFrameLogic copies from the creatures and
    // advanceStage sets, so both copies are hashed.
    for (const int32_t w : {panel.toAppear, panel.score, panel.stage, panel.time, panel.lives,
                            panel.highScore, panel.tick}) {
        hash.word(w);
    }
    return hash.value;
}

StateSummary summariseState(const Player& player, const Creatures& creatures,
                            const SidePanel& panel) {
    return StateSummary{panel.score,    panel.stage,    panel.lives,      panel.time,
                        player.mover.x, player.mover.y, creatures.toCatch};
}

int32_t summaryField(const StateSummary& summary, int index) {
    // This order must match StateSummaryNames, or values would be shown under the wrong names.
    const int32_t fields[StateSummaryFields] = {summary.score,  summary.stage,   summary.lives,
                                                summary.time,   summary.playerX, summary.playerY,
                                                summary.toCatch};
    // An index outside 0..6 gives 0, which looks the same as a field that holds 0.
    return index >= 0 && index < StateSummaryFields ? fields[index] : 0;
}
