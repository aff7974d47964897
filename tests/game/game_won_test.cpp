// One whole game won: eight stages of fifteen catches each, the Ending and
// the End of game, and the next game's start with the high score kept.
#include <gtest/gtest.h>


#include "game/creatures/creatures.h"
#include "platform/headless.h"
#include "tests/game/flow_fixture.h"

namespace game_test {
namespace {

using headless::SoundCall;

// 15 * 181 = 2715 frames from a stage's first Play frame to its last catch.
constexpr int FramesPerStage = 15 * FramesPerCatch;

// The game is played once in SetUpTestSuite; the tests only read the recording, so they can run in
// any order or alone.
class GameWon : public WholeGameSuite {
protected:
    // Every stage: one vesk waiting at the start tile, caught each time it
    // comes out while the player stands still.
    static void SetUpTestSuite() {
        // Must come first: it creates the temporary folder that the stage files go into.
        // recordGame comes last because it plays the game on those files.
        startSuite();
        for (int stage = 1; stage <= 8; ++stage) {
            // The single tile at the centre is clear of the start tile (0, 0), and its value is
            // the stage number, so the eight fields differ.
            writeStage(stage, {{7, 7, stage}}, {{0, 0, 1}});
        }
        recordGame();
    }
};

TEST_F(GameWon, EachStageClearsOnItsFifteenthCatch) {
    ASSERT_EQ(result, 0);
    // Eight Stage clears, the Ending and the End of game. Being an ASSERT, it also guards the
    // indexing below.
    ASSERT_EQ(game->events.size(), 10u);
    for (int stage = 1; stage <= 8; ++stage) {
        const EventRecord& clear = game->events[static_cast<size_t>(stage - 1)];
        EXPECT_EQ(clear.event, Phase::StageClear) << "stage " << stage;
        EXPECT_EQ(clear.playFrames, FramesPerStage * stage) << "stage " << stage;
    }
    // The first fourteen catches fall on frames 181, 362 and so on to 2534, with scores from 100
    // to 1400.
    for (int k = 1; k < 15; ++k) {
        EXPECT_EQ(play(FramesPerCatch * k).result, ContactCatch) << "catch " << k;
        EXPECT_EQ(play(FramesPerCatch * k).score, 100 * k) << "catch " << k;
    }
    EXPECT_EQ(play(FramesPerStage).result, ContactLastCatch);
    EXPECT_EQ(play(FramesPerStage).score, 1400) << "the last catch scores in the Stage clear";
}

TEST_F(GameWon, StageClearWaitsSixtyStepsThenShowsTheBannerOfTheStageCleared) {
    for (int stage = 1; stage <= 8; ++stage) {
        const EventRecord& clear = game->events[static_cast<size_t>(stage - 1)];
        EXPECT_TRUE(soundAt(SoundCall::Stop, clear.clock)) << "stage " << stage;
        // soundAt matches the exact millisecond, so the jingle must start 60 * 16 = 960 ms after
        // the event; a step more or less gives null and fails.
        EXPECT_TRUE(soundAt(SoundCall::PlayOnce, clear.clock + 60 * StepMs)) << "stage " << stage;
        const std::vector<FlipRecord> flips = flipsAfter(clear);
        ASSERT_GE(flips.size(), 1u);
        EXPECT_EQ(flips[0].clock, clear.clock + 60 * StepMs);
        EXPECT_EQ(flips[0].banner, rgb565(wordColour(1))) << "stage " << stage;
        EXPECT_EQ(flips[0].bannerDigit, rgb565(digitColour(stage))) << "stage " << stage;
        EXPECT_EQ(flips[0].boxEdge, rgb565(Black)) << "no box, a cleared screen";
        EXPECT_EQ(flips[0].panelStage, rgb565(digitColour(stage)));
    }
}

TEST_F(GameWon, NextStageStartsWithFreshCountersAndThePlayerAtHome) {
    for (int stage = 2; stage <= 8; ++stage) {
        // Stage 2 begins at frame 2716 and stage 8 at frame 19006.
        const PlayRecord& first = play(FramesPerStage * (stage - 1) + 1);
        EXPECT_EQ(first.stage, stage);
        EXPECT_EQ(first.time, 100);
        EXPECT_EQ(first.tick, 1);
        EXPECT_EQ(first.toAppear, 15);
        EXPECT_EQ(first.lives, 4);
        // Includes the fifteenth catch's 100 points, which the last Play frame of the stage before
        // did not show yet: 1400 there, 1500 here.
        EXPECT_EQ(first.score, 1500 * (stage - 1));
        EXPECT_EQ(first.player.x, 0);
        EXPECT_EQ(first.player.y, 0);
        EXPECT_EQ(first.firstCreatureState, Reviving);
    }
}

TEST_F(GameWon, EndingShowsStageNineThenTheEndOfGameLeadsToANewGame) {
    const EventRecord& ending = game->events[8];
    const EventRecord& over = game->events[9];
    EXPECT_EQ(ending.event, Phase::Ending);
    EXPECT_EQ(over.event, Phase::EndOfGame);
    EXPECT_EQ(ending.playFrames, 8 * FramesPerStage);

    int endingFrames = 0;
    // The range is cut by flip counts because no Play frame lies between the two events;
    // flipsAfter(ending) would run on into the End of game's pictures.
    for (size_t i = static_cast<size_t>(ending.flips); i < static_cast<size_t>(over.flips); ++i) {
        const FlipRecord& flip = game->flips[i];
        EXPECT_EQ(flip.corner, rgb565(endingColour()));
        EXPECT_EQ(flip.panelStage, rgb565(digitColour(9)));
        ++endingFrames;
    }
    EXPECT_GE(endingFrames, 1);
    // Each Ending picture takes one 16 ms step, and the End of game begins right after the last.
    EXPECT_EQ(over.clock, ending.clock + endingFrames * StepMs);

    const std::vector<FlipRecord> flips = flipsAfter(over);
    ASSERT_GE(flips.size(), 1u);
    EXPECT_EQ(flips[0].clock, over.clock + 30 * StepMs);
    EXPECT_EQ(flips[0].banner, rgb565(wordColour(2)));

    // untilGameOverEnds stops the run after this frame, so the last record is frame 21721, the new
    // game's first.
    const PlayRecord& next = game->plays.back();
    ASSERT_EQ(next.frame, 8 * FramesPerStage + 1);
    EXPECT_EQ(next.score, 0);
    // 8 stages of 15 catches at 100 points each.
    EXPECT_EQ(next.highScore, 12000);
    EXPECT_EQ(next.stage, 1);
    EXPECT_EQ(next.lives, 4);
}

}  // namespace
}  // namespace game_test
