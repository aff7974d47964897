// The proof that the stages can be cleared: the autoplayer, which sees only
// what a player sees, plays the real game flow headless and clears every
// stage from its start within its time and lives, and plays one whole game
// from the Title through the ending back to the Title.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tools/autoplay/headless_play.h"
#include "tools/autoplay/report_print.h"
#include "tools/autoplay/stage_data.h"

namespace {

constexpr int Lives = 5;  // four in reserve and the one in play

class AutoplayStage : public testing::TestWithParam<int> {};

TEST_P(AutoplayStage, IsClearedFromItsStartWithinTimeAndLives) {
    const int stage = GetParam();
    test_support::TempDir folder;
    ASSERT_TRUE(autoplay::makeStageDataRoot(VESK_DATA_DIR, stage, folder.path()));

    const autoplay::RunReport report =
        autoplay::playHeadless(autoplay::RunLength::OneStage, stage, "");
    autoplay::printReport(stdout, report);

    ASSERT_EQ(report.stagesBegun, 1);
    const autoplay::StageRecord& record = report.stages[0];
    EXPECT_EQ(record.stage, stage);
    EXPECT_TRUE(record.cleared);
    EXPECT_FALSE(report.gameOver);
    EXPECT_LT(record.misses, Lives);
    EXPECT_GE(record.timeLeft, 0);
    EXPECT_GE(record.catches, 15);
}

INSTANTIATE_TEST_SUITE_P(EightStages, AutoplayStage, testing::Range(1, 9));

// The first and the last stage forgive a sloppier player too: one whose
// choice is dropped about one frame in 16.
class SloppyAutoplayStage : public testing::TestWithParam<int> {};

TEST_P(SloppyAutoplayStage, IsStillCleared) {
    const int stage = GetParam();
    test_support::TempDir folder;
    ASSERT_TRUE(autoplay::makeStageDataRoot(VESK_DATA_DIR, stage, folder.path()));

    const autoplay::RunReport report =
        autoplay::playHeadless(autoplay::RunLength::OneStage, stage, "", 7);
    autoplay::printReport(stdout, report);

    EXPECT_TRUE(report.stages[0].cleared);
    EXPECT_LT(report.stages[0].misses, Lives);
}

INSTANTIATE_TEST_SUITE_P(FirstAndLast, SloppyAutoplayStage, testing::Values(1, 8));

TEST(AutoplayGame, PlaysFromTheTitleThroughTheEndingBackToTheTitle) {
    test_support::TempDir folder;
    ASSERT_TRUE(autoplay::makeStageDataRoot(VESK_DATA_DIR, 1, folder.path()));

    const autoplay::RunReport report =
        autoplay::playHeadless(autoplay::RunLength::WholeGame, 1, "");
    autoplay::printReport(stdout, report);

    EXPECT_EQ(report.stagesBegun, 8);
    int misses = 0;
    for (int i = 0; i < report.stagesBegun; ++i) {
        EXPECT_TRUE(report.stages[i].cleared) << "stage " << i + 1;
        EXPECT_EQ(report.stages[i].stage, i + 1);
        misses += report.stages[i].misses;
    }
    EXPECT_LT(misses, Lives);
    EXPECT_TRUE(report.reachedEnding);
    EXPECT_TRUE(report.gameOver);
    EXPECT_TRUE(report.backAtTitle);
}

}  // namespace
