// The sounds the creature operations start: the fusion, the catch and the
// flash, each once from its start, read from the headless sound log.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "tests/creatures/creature_field.h"

namespace {

// Three different handles, so the log tells which sound was started; the field on its own leaves
// all three at -1.
constexpr int FusionSound = 101;
constexpr int CatchSound = 102;
constexpr int FlashSound = 103;

class CreatureSounds : public ::testing::Test {
protected:
    CreatureField f;

    void SetUp() override {
        headless::reset();
        f.c.fusionSound = FusionSound;
        f.c.catchSound = CatchSound;
        f.c.flashSound = FlashSound;
    }

    // Returns the handles in the order they were started, so one comparison checks order and
    // number. A call other than PlayOnce fails the test, but its handle is still listed.
    static std::vector<int> playedOnce() {
        std::vector<int> handles;
        for (const headless::SoundEvent& e : headless::soundLog()) {
            EXPECT_EQ(e.call, headless::SoundCall::PlayOnce);
            handles.push_back(e.handle);
        }
        return handles;
    }
};

// Both pairs meet in the first life cycle and the 31st turns them into hunters, so the run covers
// the whole pause; two entries mean one start per pair.
TEST_F(CreatureSounds, EveryFusionSoundsOnceAndThePauseIsSilent) {
    f.add(Mirel, 100, 100);
    f.add(Vesk, 100, 100);
    f.add(Mirel, 300, 300);
    f.add(Vesk, 310, 300);
    f.live(31);
    EXPECT_EQ(playedOnce(), (std::vector<int>{FusionSound, FusionSound}));
}

TEST_F(CreatureSounds, APickupAndACatchInOneFrameSoundFlashThenCatch) {
    f.add(Vesk, 200, 200);
    f.addPickup(200, 200);
    f.c.testContacts(playerAt(200, 200));
    EXPECT_EQ(playedOnce(), (std::vector<int>{FlashSound, CatchSound}));
}

TEST_F(CreatureSounds, AMissAndAnUntakenPickupAreSilent) {
    f.add(Fused, 200, 200);
    f.addPickup(200, 200, 0);
    EXPECT_EQ(f.c.testContacts(playerAt(200, 200)), ContactMiss);
    EXPECT_TRUE(headless::soundLog().empty());
}

}  // namespace
