// One whole game lost by letting the time run out five times, after one
// catch, and the next game's start: the time, the Miss, the End of game and
// the high score carried to the next Title.
#include <gtest/gtest.h>


#include "game/creatures/creatures.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/game/flow_fixture.h"

namespace game_test {
namespace {

using headless::SoundCall;
using headless::SoundEvent;

class GameLostByTimeOuts : public WholeGameSuite {
protected:
    // Fifteen vesks use up the reserve: the one at the start tile is caught
    // for good when it first comes out; the others walk row 14 behind a wall
    // and never meet the player, who stands still.
    static void SetUpTestSuite() {
        startSuite();
        std::vector<Cell> walls;
        std::vector<Cell> creatures{{0, 0, 1}};
        for (int column = 0; column < 15; ++column) {
            walls.push_back({column, 13, 1 + column % 11});
            if (column < 14) {
                creatures.push_back({column, 14, 1});
            }
        }
        writeStage(1, walls, creatures);
        recordGame();
    }
};

TEST_F(GameLostByTimeOuts, TimeFallsEverySixtyOneFramesAndItsEndIsAMiss) {
    ASSERT_EQ(result, 0);
    EXPECT_EQ(play(60).time, 100);
    EXPECT_EQ(play(60).tick, 60);
    EXPECT_EQ(play(61).time, 99);
    EXPECT_EQ(play(61).tick, 0);
    EXPECT_EQ(play(FramesPerLife - 1).time, 0);
    EXPECT_EQ(play(FramesPerLife).time, -1);
    ASSERT_GE(game->events.size(), 1u);
    EXPECT_EQ(game->events[0].event, Phase::Miss);
    EXPECT_EQ(game->events[0].playFrames, FramesPerLife);
}

TEST_F(GameLostByTimeOuts, PanelDrawnAsTimeReachesMinusOneShowsZero) {
    const PlayRecord& last = play(FramesPerLife);
    EXPECT_EQ(last.timeDigit, rgb565(digitColour(0)));
    EXPECT_EQ(last.beforeTimeDigit, rgb565(sideColour()));
    // The time steps after the panel is drawn: frame 61 still shows 100.
    EXPECT_EQ(play(61).time, 99);
    EXPECT_EQ(play(61).timeDigit, rgb565(digitColour(0)));
    EXPECT_EQ(play(62).timeDigit, rgb565(digitColour(9)));
}

TEST_F(GameLostByTimeOuts, ACatchScoresAndRaisesTheHighScore) {
    EXPECT_EQ(play(FramesPerCatch - 1).score, 0);
    EXPECT_EQ(play(FramesPerCatch).result, ContactCatch);
    EXPECT_EQ(play(FramesPerCatch).score, 100);
    EXPECT_EQ(play(FramesPerCatch).highScore, 100);
    EXPECT_EQ(play(FramesPerCatch).firstCreatureState, Caught);
}

TEST_F(GameLostByTimeOuts, MissWaitsThirtyStepsThenSpinsThePlayerOverTheMap) {
    const EventRecord& miss = game->events.at(0);
    const SoundEvent* stop = soundAt(SoundCall::Stop, miss.clock);
    ASSERT_NE(stop, nullptr) << "the Play music stops as the Miss begins";
    const SoundEvent* missSound = soundAt(SoundCall::PlayOnce, miss.clock + 30 * StepMs);
    ASSERT_NE(missSound, nullptr) << "the miss sound starts after 30 wait steps";

    const std::vector<FlipRecord> flips = flipsAfter(miss);
    ASSERT_GE(flips.size(), 4u);
    EXPECT_EQ(flips[0].clock, miss.clock + 30 * StepMs);
    // Spin from the standing tick 1: up, then right for three frames.
    EXPECT_EQ(flips[0].player, rgb565(playerColour(0)));
    EXPECT_EQ(flips[1].player, rgb565(playerColour(4)));
    EXPECT_EQ(flips[2].player, rgb565(playerColour(4)));
    EXPECT_EQ(flips[3].player, rgb565(playerColour(4)));
    const uint16_t floor = static_cast<uint16_t>(platform::colourOf(0, 0, 100));
    int missFrames = 0;
    for (const FlipRecord& flip : flips) {
        if (flip.banner == rgb565(wordColour(0))) {
            break;  // the Stage intro of the next life
        }
        ++missFrames;
        EXPECT_EQ(flip.corner, floor) << "the map is drawn";
    }
    EXPECT_GE(missFrames, 4);
}

TEST_F(GameLostByTimeOuts, NextLifeReplaysTheStageWithALifeLessAndFullTime) {
    const PlayRecord& next = play(FramesPerLife + 1);
    EXPECT_EQ(next.lives, 3);
    EXPECT_EQ(next.time, 100);
    EXPECT_EQ(next.tick, 1);
    EXPECT_EQ(next.stage, 1);
    EXPECT_EQ(next.score, 100);
    EXPECT_EQ(next.player.x, 0);
    EXPECT_EQ(next.player.y, 0);
    EXPECT_EQ(next.imageFrame, 2);
    EXPECT_EQ(next.firstCreatureState, Caught);
    // All fifteen vesks came out; the fourteen still walking go back to
    // waiting, and the icons follow in the first Play frame.
    EXPECT_EQ(play(FramesPerLife).toAppear, 0);
    EXPECT_EQ(next.toAppear, 14);
}

TEST_F(GameLostByTimeOuts, FifthMissEndsTheGameAndTheNextGameKeepsTheHighScore) {
    ASSERT_EQ(game->events.size(), 6u);
    for (int life = 0; life < 5; ++life) {
        EXPECT_EQ(game->events[life].event, Phase::Miss) << "life " << life;
        EXPECT_EQ(game->events[life].playFrames, FramesPerLife * (life + 1)) << "life " << life;
        EXPECT_EQ(play(FramesPerLife * life + 1).lives, 4 - life);
    }
    const EventRecord& over = game->events[5];
    EXPECT_EQ(over.event, Phase::EndOfGame);
    EXPECT_EQ(over.playFrames, 5 * FramesPerLife);

    // The End of game: after 30 wait steps its banner beside a panel whose
    // lives strip is black up to x 616.
    ASSERT_NE(soundAt(SoundCall::PlayOnce, over.clock + 30 * StepMs), nullptr);
    const std::vector<FlipRecord> flips = flipsAfter(over);
    ASSERT_GE(flips.size(), 1u);
    EXPECT_EQ(flips[0].clock, over.clock + 30 * StepMs);
    EXPECT_EQ(flips[0].banner, rgb565(wordColour(2)));
    EXPECT_EQ(flips[0].livesEnd, rgb565(Black));
    EXPECT_EQ(flips[0].corner, rgb565(Black));

    // Back at the Title, which starts the next game at once.
    EXPECT_EQ(game->titleReads, 2);
    ASSERT_EQ(game->plays.size(), static_cast<size_t>(5 * FramesPerLife + 1));
    const PlayRecord& next = game->plays.back();
    EXPECT_EQ(next.score, 0);
    EXPECT_EQ(next.highScore, 100);
    EXPECT_EQ(next.lives, 4);
    EXPECT_EQ(next.stage, 1);
    EXPECT_EQ(next.time, 100);
    EXPECT_EQ(next.tick, 1);
    EXPECT_EQ(next.firstCreatureState, Reviving);
}

}  // namespace
}  // namespace game_test
