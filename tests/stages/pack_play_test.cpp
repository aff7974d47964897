// A stage pack played by the game: its stages in place of the shipped ones
// and the Ending after its last stage; a pack with a broken stage refused
// with the stage checker's words, the shipped stages kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/pack/stage_set.h"
#include "tests/support/temp_dir.h"
#include "tools/autoplay/headless_play.h"

namespace {

namespace fs = std::filesystem;

class PackPlay : public testing::Test {
protected:
    void TearDown() override { playShippedStages(); }
};

TEST_F(PackPlay, TheEndingFollowsThePacksLastStage) {
    test_support::TempDir folder;
    fs::copy(VESK_DATA_DIR, folder.path() / "data");
    const fs::path pack = folder.path() / "one";
    fs::create_directories(pack);
    std::ofstream(pack / "pack.txt") << "vesk-mirel-pack 1\nname One\nstages 1\n";
    for (const char* name : {"stage01.txt", "estage01.txt"}) {
        fs::copy_file(fs::path(VESK_FIXTURE_PACK) / name, pack / name);
    }
    std::string message;
    ASSERT_TRUE(playPack(pack.string(), message)) << message;
    EXPECT_TRUE(playingPack());
    EXPECT_EQ(playedStages().count, 1);

    const autoplay::RunReport report =
        autoplay::playHeadless(autoplay::RunLength::WholeGame, 1, "");
    EXPECT_EQ(report.stagesBegun, 1);
    EXPECT_TRUE(report.stages[0].cleared);
    // The fixture's stage, not the shipped stage 1: one vesk, caught as it
    // appears, 15 times.
    EXPECT_EQ(report.stages[0].frames, 2715);
    EXPECT_TRUE(report.reachedEnding);
    EXPECT_TRUE(report.backAtTitle);
}

TEST_F(PackPlay, APackWithABrokenStageIsRefusedAndTheShippedStagesStay) {
    std::string message;
    EXPECT_FALSE(playPack(VESK_FIXTURE_PACK, message));
    EXPECT_EQ(message, VESK_FIXTURE_PACK
              "/stage02.txt line 9 column 10: a stray 'x' stops the "
              "reader after 123 of 225 numbers\n" VESK_FIXTURE_PACK
              "/estage02.txt line 5 column 23 tile (7,4): a vesk on "
              "a wall\n");
    EXPECT_FALSE(playingPack());
    EXPECT_EQ(playedStages().count, 8);
    EXPECT_STREQ(playedStages().mazeFiles[0], "data/stage01.txt");

    EXPECT_FALSE(playPack(VESK_FIXTURE_PACK "/stage01.txt", message));
    EXPECT_EQ(message, VESK_FIXTURE_PACK
              "/stage01.txt/pack.txt: missing, unreadable or larger than 4096 bytes\n");
}

}  // namespace
