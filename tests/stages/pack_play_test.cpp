// A stage pack played by the game: its stages in place of the shipped ones
// and the Ending after its last stage; a pack with a broken stage refused
// with the stage checker's words, the shipped stages kept; the pack's own
// pictures and sounds taken, or the pack refused for one that does not load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "features/packs/stage_set.h"
#include "tests/support/fixture_files.h"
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

// A file of the pack's folder, as the generator's own encoders write it.
enum class Made { Blocks, ElevenBlocks, TruncatedBlocks, Tone, CutWav, Text };

// Black pictures `cells` block cells wide.
std::vector<uint8_t> blocks(int cells) { return std::vector<uint8_t>(size_t{32} * 32 * 3 * cells); }

void make(const fs::path& file, Made made) {
    const std::vector<int16_t> tone(4410, 1000);
    switch (made) {
    case Made::Blocks:
        ASSERT_TRUE(test_support::writePng(file.string(), 12 * 32, 32, blocks(12)));
        return;
    case Made::ElevenBlocks:
        ASSERT_TRUE(test_support::writePng(file.string(), 11 * 32, 32, blocks(11)));
        return;
    case Made::TruncatedBlocks:
        ASSERT_TRUE(test_support::writePng(file.string(), 12 * 32, 32, blocks(12)));
        fs::resize_file(file, fs::file_size(file) / 2);
        return;
    case Made::Tone:
        ASSERT_TRUE(test_support::writeWav(file.string(), 22050, 1, 16, tone));
        return;
    case Made::CutWav:
        ASSERT_TRUE(test_support::writeWav(file.string(), 22050, 1, 16, tone));
        fs::resize_file(file, 20);
        return;
    case Made::Text:
        ASSERT_TRUE(test_support::writeText(file.string(), "not a picture, not a sound\n"));
        return;
    }
}

struct OwnFileCase {
    const char* name;  // in the pack's folder
    Made made;
    const char* fault;  // nullptr: the pack is played with it
    bool replaces;      // the game loads it for the catalogue's file of its name
};

const OwnFileCase OwnFileCases[] = {
    {"block.png", Made::Blocks, nullptr, true},
    {"getty.wav", Made::Tone, nullptr, true},
    {"block.png", Made::TruncatedBlocks, "not a PNG picture the game can read", true},
    {"title.png", Made::TruncatedBlocks, "not a PNG picture the game can read", true},
    {"block.png", Made::ElevenBlocks,
     "the picture is too small for its 12 cells of 32 x 32, 12 across and 1 down", true},
    {"getty.wav", Made::CutWav, "not a WAV or Ogg Vorbis sound the game can play", true},
    {"BGM129-110921-urameiro-wav.ogg", Made::Text,
     "not a WAV or Ogg Vorbis sound the game can play", true},
    // Names that are not the catalogue's exactly are not looked at.
    {"Block.png", Made::TruncatedBlocks, nullptr, false},
    {"block.PNG", Made::Text, nullptr, false},
    {"blocks.png", Made::Text, nullptr, false},
    {"stage01.png", Made::Text, nullptr, false},
};

TEST_F(PackPlay, APacksOwnPictureOrSoundIsTakenOrRefusesThePack) {
    for (const OwnFileCase& own : OwnFileCases) {
        SCOPED_TRACE(std::string(own.name) + " " + (own.fault ? own.fault : "taken"));
        test_support::TempDir folder;
        const fs::path pack = folder.path() / "own";
        fs::create_directories(pack);
        std::ofstream(pack / "pack.txt") << "vesk-mirel-pack 1\nname Own\nstages 1\n";
        for (const char* name : {"stage01.txt", "estage01.txt"}) {
            fs::copy_file(fs::path(VESK_FIXTURE_PACK) / name, pack / name);
        }
        make(pack / own.name, own.made);
        const std::string file = (pack / own.name).string();
        const std::string catalogueName = std::string("data/") + own.name;

        std::string message;
        PackInfo info;
        EXPECT_EQ(checkPack(pack.string(), info, message), own.fault == nullptr);
        EXPECT_EQ(message, own.fault ? file + ": " + own.fault + "\n" : "");
        EXPECT_EQ(playPack(pack.string(), message), own.fault == nullptr);
        EXPECT_EQ(playingPack(), own.fault == nullptr);
        char path[MaxPlayedPathBytes];
        EXPECT_EQ(playedFile(catalogueName.c_str(), path),
                  own.fault == nullptr && own.replaces ? file : catalogueName);
        // The shipped stages take data/'s files again.
        playShippedStages();
        EXPECT_EQ(playedFile(catalogueName.c_str(), path), catalogueName);
    }
}

}  // namespace
