// The player's input priorities and its walking and spinning images.
#include <gtest/gtest.h>

#include <vector>

#include "game/player.h"
#include "platform/platform.h"

namespace {

using platform::PadDown;
using platform::PadLeft;
using platform::PadRight;
using platform::PadUp;

struct InputCase {
    const char* name;
    int pad;
    // Nonzero means that side is blocked.
    WallFlags walls;  // left, right, up, down
    int vx;           // velocity before the step
    int vy;
    int expectedVx;
    int expectedVy;
};

// Prints the name when a case fails; the names can hold spaces and colons because no name
// generator turns them into test names.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class PlayerInput : public testing::TestWithParam<InputCase> {};

TEST_P(PlayerInput, ChoosesTheVelocityAndMovesByIt) {
    const InputCase& c = GetParam();
    Player player{};
    // The case's values go in after reset(), so that they are what the step starts from.
    player.reset();
    player.mover.x = 100;
    player.mover.y = 200;
    player.mover.vx = c.vx;
    player.mover.vy = c.vy;
    player.walls = c.walls;

    player.inputStep(c.pad);

    EXPECT_EQ(player.mover.vx, c.expectedVx);
    EXPECT_EQ(player.mover.vy, c.expectedVy);
    // The move uses the velocity chosen in this step, not the one before it: turning from 4 to -4
    // ends at x 96, not 104.
    EXPECT_EQ(player.mover.x, 100 + c.expectedVx);
    EXPECT_EQ(player.mover.y, 200 + c.expectedVy);
}

constexpr WallFlags Open{0, 0, 0, 0};

// Together the cases fix the order among held open directions: down, up, right, left. A blocked
// one is passed over, and with none left the old velocity stays unless it runs into a wall, which
// makes it 0. In the last case the right wall stops vx 4 and up is open, so the player ends at
// 100, 196 with vy -4.
INSTANTIATE_TEST_SUITE_P(
    Priorities, PlayerInput,
    testing::Values(
        InputCase{"standing without input stays", 0, Open, 0, 0, 0, 0},
        InputCase{"left", PadLeft, Open, 0, 0, -4, 0},
        InputCase{"left and right open: right", PadLeft | PadRight, Open, 0, 0, 4, 0},
        InputCase{"up and down open: down", PadUp | PadDown, Open, 0, 0, 0, 4},
        InputCase{"up over right", PadUp | PadRight, Open, 0, 0, 0, -4},
        InputCase{"all four open: down", PadUp | PadDown | PadLeft | PadRight, Open, 0, 0, 0, 4},
        InputCase{"down blocked: up wins", PadUp | PadDown, {0, 0, 0, 1}, 0, 0, 0, -4},
        InputCase{"up blocked while walking right: keeps right", PadUp, {0, 0, 1, 0}, 4, 0, 4, 0},
        InputCase{"no input keeps walking", 0, Open, -4, 0, -4, 0},
        InputCase{"no input walks until a wall", 0, {1, 0, 0, 0}, -4, 0, 0, 0},
        InputCase{"turns back at once when open", PadLeft, Open, 4, 0, -4, 0},
        InputCase{"blocked held direction changes nothing", PadLeft, {1, 0, 0, 0}, 0, -4, 0, -4},
        InputCase{"walking down into a wall stops", 0, {0, 0, 0, 1}, 0, 4, 0, 0},
        InputCase{"walking up into a wall stops", PadUp, {0, 0, 1, 0}, 0, -4, 0, 0},
        InputCase{"right into a wall stops; up open turns",
                  PadRight | PadUp,
                  {0, 1, 0, 0},
                  4,
                  0,
                  0,
                  -4}));

// Animation: image and tick after each call, from the given start.
struct AnimationCase {
    const char* name;
    int vx;
    int vy;
    int startTick;
    int startFrame;
    // True steps the spin, false the walk.
    bool miss;
    // Its length is also the number of calls made, so ticks needs as many entries.
    std::vector<int> frames;
    std::vector<int> ticks;
};

void PrintTo(const AnimationCase& c, std::ostream* os) { *os << c.name; }

class PlayerAnimation : public testing::TestWithParam<AnimationCase> {};

TEST_P(PlayerAnimation, ShowsEachImageForItsFrames) {
    const AnimationCase& c = GetParam();
    Player player{};
    player.reset();
    for (int& image : player.images) {
        image = -1;  // nothing to draw: only the counts are looked at
    }
    player.mover.vx = c.vx;
    player.mover.vy = c.vy;
    player.animTick = c.startTick;
    player.frame = c.startFrame;

    std::vector<int> frames;
    std::vector<int> ticks;
    for (size_t i = 0; i < c.frames.size(); ++i) {
        if (c.miss) {
            player.missAnimationStep();
        } else {
            player.walkAnimationStep();
        }
        // Noted after the step, so the first entry is the result of the first call and not the
        // given start.
        frames.push_back(player.frame);
        ticks.push_back(player.animTick);
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(ticks, c.ticks);
}

// The walk tick runs 0 to 6 and wraps. The tick before the call picks the image: 0 to 2 the first
// of the direction's pair, 3 to 6 the second, with pairs from 0 for up, 2 for down, 4 for right
// and 6 for left. Walking down from tick 2 thus shows 2 once, then 3 four times. Standing keeps
// the image and leaves the tick at 1. The spin tick runs 0 to 12 and uses only the first images:
// 12, 0 and 1 show up, 2 to 4 right, 5 to 7 down, 8 to 11 left, whatever the velocity.
INSTANTIATE_TEST_SUITE_P(
    Counts, PlayerAnimation,
    testing::Values(
        AnimationCase{"walking right: 3 frames of 4, then 4 of 5",
                      4,
                      0,
                      0,
                      2,
                      false,
                      {4, 4, 4, 5, 5, 5, 5, 4, 4, 4, 5},
                      {1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4}},
        AnimationCase{"walking up", 0, -4, 0, 2, false, {0, 0, 0, 1, 1}, {1, 2, 3, 4, 5}},
        AnimationCase{"walking down",
                      0,
                      4,
                      2,
                      6,
                      false,
                      {2, 3, 3, 3, 3, 2, 2},
                      {3, 4, 5, 6, 0, 1, 2}},
        AnimationCase{"walking left from mid-cycle",
                      -4,
                      0,
                      5,
                      0,
                      false,
                      {7, 7, 6, 6},
                      {6, 0, 1, 2}},
        AnimationCase{"standing keeps the second step image",
                      0,
                      0,
                      5,
                      5,
                      false,
                      {5, 5, 5},
                      {1, 1, 1}},
        AnimationCase{"after reset, standing shows image 2", 0, 0, 0, 2, false, {2}, {1}},
        AnimationCase{"spin from tick 0: up 2, right 3, down 3, left 4, up",
                      0,
                      0,
                      0,
                      2,
                      true,
                      {0, 0, 4, 4, 4, 2, 2, 2, 6, 6, 6, 6, 0, 0},
                      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1}},
        AnimationCase{"spin from tick 6: down 2, left 4, then up, right, down 3 each",
                      4,
                      0,
                      6,
                      5,
                      true,
                      {2, 2, 6, 6, 6, 6, 0, 0, 0, 4, 4, 4, 2, 2, 2},
                      {7, 8, 9, 10, 11, 12, 0, 1, 2, 3, 4, 5, 6, 7, 8}}));

}  // namespace
