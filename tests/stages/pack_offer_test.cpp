// The packs the Title offers: the player's packs/ folder read with every bad
// entry left out with one message, the bound on their number, Left and Right
// on the Title choosing one, its stages played to its Ending with its own
// wall picture, and its high score kept apart from the shipped stages'.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/whole_game.h"
#include "features/packs/pack_chooser.h"
#include "features/packs/pack_offer.h"
#include "features/packs/players_packs.h"
#include "features/scores/score_file.h"
#include "game/flow/game_flow.h"
#include "game/lettering.h"
#include "game/load_files.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/fixture_files.h"
#include "tests/support/picture.h"
#include "tests/support/temp_dir.h"
#include "tools/autoplay/headless_play.h"

namespace {

namespace fs = std::filesystem;

// A one-stage pack of the fixture's stage 1 (or `stageFrom`'s files).
void makePack(const fs::path& folder, const std::string& packText,
              const char* stageFrom = "stage01") {
    fs::create_directories(folder);
    std::ofstream(folder / "pack.txt") << packText;
    fs::copy_file(fs::path(VESK_FIXTURE_PACK) / (std::string(stageFrom) + ".txt"),
                  folder / "stage01.txt");
    fs::copy_file(fs::path(VESK_FIXTURE_PACK) / ("e" + std::string(stageFrom) + ".txt"),
                  folder / "estage01.txt");
}

const std::string NameRule =
    "a pack folder's name is 1 to 40 letters, digits, spaces, '-', '_' and '.', not starting "
    "with '.' or a space, not ending with a space, without '..'";

const char* const OnePack = "vesk-mirel-pack 1\nname One\nstages 1\n";

// The game's data in a temporary working folder, the packs beside it.
class PackOffering : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(VESK_DATA_DIR, folder.path() / "data", fs::copy_options::recursive);
        fs::create_directories(root);
    }
    void TearDown() override {
        std::string refusals;
        offerPacks((folder.path() / "none").string(), KeptHighScore{}, refusals);
    }
    test_support::TempDir folder;
    const fs::path root = folder.path() / "packs";
};

TEST_F(PackOffering, EveryBadPackIsLeftOutWithOneMessageAndTheGoodOnesAreOffered) {
    makePack(root / "good", OnePack);
    makePack(root / "nonsense", "\x01\x02 not a pack\n");
    makePack(root / "no stages", "vesk-mirel-pack 1\nname None\nstages 0\n");
    makePack(root / "hundred", "vesk-mirel-pack 1\nname Many\nstages 100\n");
    makePack(root / "missing", "vesk-mirel-pack 1\nname Two\nstages 2\n");
    makePack(root / "broken", "vesk-mirel-pack 1\nname Broken\nstages 1\n", "stage02");
    makePack(root / "no..dots", OnePack);
    makePack(root / "dollar$", OnePack);
    makePack(root / "space ", OnePack);
    makePack(root / std::string(41, 'a'), OnePack);
    makePack(root / "bad walls", OnePack);
    ASSERT_TRUE(test_support::writeText((root / "bad walls" / "block.png").string(), "walls\n"));
    std::ofstream(root / "a file") << OnePack;
    fs::create_directories(root / "empty");

    std::string refusals;
    offerPacks(root.string(), KeptHighScore{}, refusals);
    EXPECT_EQ(refusals,
              std::string(
                  "packs/a file is not offered: not a folder\n"
                  "packs/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa is not offered: " +
                  NameRule +
                  "\n"
                  "packs/bad walls is not offered: block.png: not a PNG picture the game can "
                  "read\n"
                  "packs/broken is not offered: stage01.txt line 9 column 10: a stray 'x' stops "
                  "the reader after 123 of 225 numbers (and 1 more fault)\n"
                  "packs/dollar$ is not offered: " +
                  NameRule +
                  "\n"
                  "packs/empty is not offered: pack.txt: missing, unreadable or larger than 4096 "
                  "bytes\n"
                  "packs/hundred is not offered: pack.txt line 3: stages must be a number from 1 "
                  "to 99\n"
                  "packs/missing is not offered: stage02.txt: missing, unreadable or larger than "
                  "1 MB (and 2 more faults)\n"
                  "packs/no stages is not offered: pack.txt line 3: stages must be a number from "
                  "1 to 99\n"
                  "packs/no..dots is not offered: " +
                  NameRule +
                  "\n"
                  "packs/nonsense is not offered: pack.txt line 1: not a pack file: the first line "
                  "must be 'vesk-mirel-pack 1'\n"
                  "packs/space  is not offered: " +
                  NameRule + "\n"));
    const PackOffer& offer = packOffer();
    ASSERT_EQ(offer.count, 2);
    EXPECT_EQ(offer.chosen, 0);
    EXPECT_STREQ(offer.packs[1].name, "One");
    EXPECT_EQ(offer.packs[1].folder, (root / "good").string());
    EXPECT_FALSE(playingPack());
}

TEST_F(PackOffering, NoMoreThanTheBoundAreOffered) {
    for (int i = 0; i <= MaxOfferedPacks; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "p%02d", i);
        makePack(root / name, OnePack);
    }
    std::string refusals;
    offerPacks(root.string(), KeptHighScore{}, refusals);
    EXPECT_EQ(packOffer().count, 1 + MaxOfferedPacks);
    EXPECT_EQ(refusals,
              "packs/p32 is not offered: more than 32 packs; the first 32 by name "
              "are offered\n");
}

TEST_F(PackOffering, NoPacksFolderOffersTheShippedStagesAlone) {
    std::string refusals;
    offerPacks((folder.path() / "none").string(), KeptHighScore{}, refusals);
    EXPECT_EQ(packOffer().count, 1);
    EXPECT_EQ(refusals, "");
}

// The rows of the Title's pack line as the frame before left them.
std::vector<uint16_t> packLineRows() {
    const uint16_t* screen = headless::framebuffer();
    return std::vector<uint16_t>(screen + PackLineY * 640, screen + (PackLineY + LetterSize) * 640);
}

// The Title's pad: nothing, Right, nothing, then Start; the run stops as the
// game's first Stage intro begins. The pack line is kept as the first frame
// and the third showed it, and the third's again with "< ONE >" drawn over.
struct TitleDriver {
    int titleFrames = 0;
    bool stageIntro = false;
    std::vector<uint16_t> firstLine, thirdLine, oneOverThird;
};

int titlePad(void* context) {
    TitleDriver& driver = *static_cast<TitleDriver*>(context);
    const int frame = driver.titleFrames++;
    if (frame == 1) driver.firstLine = packLineRows();
    if (frame == 3) {
        driver.thirdLine = packLineRows();
        Lettering lettering{};
        lettering.load();
        lettering.drawCentred(PackLineCentre, PackLineY, "< ONE >", Ink::White);
        driver.oneOverThird = packLineRows();
    }
    return frame == 1 ? platform::PadRight : frame == 3 ? platform::PadStart : 0;
}

void notePhase(void* context, Phase phase) {
    static_cast<TitleDriver*>(context)->stageIntro |= phase == Phase::StageIntro;
}

bool beforeStageIntro(void* context) { return !static_cast<TitleDriver*>(context)->stageIntro; }

TEST_F(PackOffering, RightOnTheTitleChoosesThePackWhichIsPlayedToItsEnding) {
    makePack(root / "one", OnePack);
    std::string refusals;
    offerPacks(root.string(), KeptHighScore{}, refusals);
    ASSERT_EQ(packOffer().count, 2);

    TitleDriver driver;
    platform::setPadSource(&titlePad, &driver);
    const GameHooks hooks{&driver, &notePhase, nullptr, &beforeStageIntro};
    runWholeGame(WindowModeWindowed, &hooks);
    platform::setPadSource(nullptr, nullptr);
    EXPECT_TRUE(driver.stageIntro);
    EXPECT_EQ(driver.titleFrames, 4);
    // The first frame named the shipped stages; the third the pack, as the
    // game's lettering writes it.
    EXPECT_NE(driver.firstLine, driver.thirdLine);
    EXPECT_EQ(driver.thirdLine, driver.oneOverThird);
    EXPECT_EQ(packOffer().chosen, 1);
    ASSERT_TRUE(playingPack());
    EXPECT_EQ(playedStages().count, 1);

    const autoplay::RunReport report =
        autoplay::playHeadless(autoplay::RunLength::WholeGame, 1, "");
    EXPECT_EQ(report.stagesBegun, 1);
    EXPECT_TRUE(report.stages[0].cleared);
    EXPECT_EQ(report.stages[0].frames, 2715);  // the fixture's stage, not the shipped one
    EXPECT_TRUE(report.reachedEnding);
    EXPECT_TRUE(report.backAtTitle);
}

// The Title's rows below its pack line at its second frame, as the first
// left them; then the same rows of the bare title picture, and of the
// picture with `lines` written over it in the game's lettering.
struct RefusalLook {
    std::vector<std::pair<std::string, Ink>> lines;  // from PackRefusalY, a line each
    int frames = 0;
    std::vector<uint16_t> shown{}, bare{}, expected{};
};

std::vector<uint16_t> rowsBelowPackLine() {
    const uint16_t* screen = headless::framebuffer();
    return std::vector<uint16_t>(screen + (PackLineY + LetterSize) * 640, screen + 480 * 640);
}

int lookAtRefusal(void* context) {
    RefusalLook& look = *static_cast<RefusalLook*>(context);
    if (++look.frames != 2) return 0;
    look.shown = rowsBelowPackLine();
    platform::drawImage(0, 0, loadPictureFile(data_files::TitlePicture), 0);
    look.bare = rowsBelowPackLine();
    Lettering lettering{};
    lettering.load();
    int y = PackRefusalY;
    for (const auto& [text, ink] : look.lines) {
        lettering.drawCentred(PackLineCentre, y, text.c_str(), ink);
        y += PackRefusalStep;
    }
    look.expected = rowsBelowPackLine();
    headless::closeWindow();
    return 0;
}

RefusalLook titleLook(const fs::path& packs, std::vector<std::pair<std::string, Ink>> lines) {
    std::string refusals;
    offerPacks(packs.string(), KeptHighScore{}, refusals);
    RefusalLook look{std::move(lines)};
    headless::reset();
    platform::setPadSource(&lookAtRefusal, &look);
    runWholeGame(WindowModeWindowed);
    platform::setPadSource(nullptr, nullptr);
    EXPECT_EQ(look.frames, 2);
    return look;
}

// A pack left out is named on the Title under the pack line, in the game's
// lettering, with its reason; the Title is as it always was with no
// packs/ folder or none left out.
TEST_F(PackOffering, APackLeftOutIsNamedOnTheTitleWithItsReason) {
    const RefusalLook none = titleLook(folder.path() / "none", {});
    EXPECT_EQ(none.shown, none.bare);
    makePack(root / "good", OnePack);
    const RefusalLook good = titleLook(root, {});
    EXPECT_EQ(good.shown, good.bare);

    fs::create_directories(root / "empty");
    makePack(root / "nonsense", "not a pack\n");
    const RefusalLook bad =
        titleLook(root, {{"not offered: packs/empty and 1 more", Ink::Red},
                         {"pack.txt: missing, unreadable or larger than 4096 bytes", Ink::Grey}});
    EXPECT_NE(bad.shown, bad.bare);
    EXPECT_EQ(bad.shown, bad.expected);
}

// A run chosen on the Title by `choosingPad` at its second frame and
// started at its fourth, ended after its first Play frame, whose pixel at
// (x, y) is kept.
struct WallWatch {
    int choosingPad;
    int x, y;
    int titleFrames = 0;
    bool shown = false;
    uint32_t pixel = 0;  // widened to 0xRRGGBB
};

int wallWatchPad(void* context) {
    WallWatch& watch = *static_cast<WallWatch*>(context);
    const int frame = watch.titleFrames++;
    return frame == 1 ? watch.choosingPad : frame == 3 ? platform::PadStart : 0;
}

void keepWallPixel(void* context, const PlayFrameView&) {
    WallWatch& watch = *static_cast<WallWatch*>(context);
    if (!watch.shown) {
        watch.pixel = test_support::widenRgb565(headless::framebuffer()[watch.y * 640 + watch.x]);
    }
    watch.shown = true;
}

bool untilPlayShown(void* context) { return !static_cast<WallWatch*>(context)->shown; }

uint32_t playedWallPixel(int choosingPad, int x, int y) {
    WallWatch watch{choosingPad, x, y};
    headless::reset();  // an earlier run may have closed the window
    platform::setPadSource(&wallWatchPad, &watch);
    const GameHooks hooks{&watch, nullptr, &keepWallPixel, &untilPlayShown};
    runWholeGame(WindowModeWindowed, &hooks);
    platform::setPadSource(nullptr, nullptr);
    EXPECT_TRUE(watch.shown);
    return watch.pixel;
}

TEST_F(PackOffering, APacksOwnWallPictureIsDrawnUntilTheShippedStagesAreChosenAgain) {
    // The pack plays the shipped stage 1, so only the picture differs: its
    // own is 12 green blocks.
    const fs::path pack = root / "green";
    fs::create_directories(pack);
    std::ofstream(pack / "pack.txt") << OnePack;
    fs::copy_file(folder.path() / "data/stage01.txt", pack / "stage01.txt");
    fs::copy_file(folder.path() / "data/estage01.txt", pack / "estage01.txt");
    std::vector<uint8_t> green(size_t{384} * 32 * 3, 0);
    for (size_t i = 1; i < green.size(); i += 3) green[i] = 255;
    ASSERT_TRUE(test_support::writePng((pack / "block.png").string(), 384, 32, green));
    std::string refusals;
    offerPacks(root.string(), KeptHighScore{}, refusals);
    ASSERT_EQ(packOffer().count, 2) << refusals;

    // The first wall of the stage, row by row, and a pixel of its block's top
    // row that the colour key does not leave out.
    std::ifstream maze(pack / "stage01.txt");
    int tile = 0;
    int block = 0;
    while (block == 0 && maze >> block) ++tile;
    ASSERT_GT(block, 0);
    const test_support::Picture shipped = test_support::readPng(VESK_DATA_DIR "/block.png");
    ASSERT_EQ(shipped.width, 384);
    int inX = 0;
    while (inX < 32 && shipped.at(block * 32 + inX, 0) == 0xff00ff) ++inX;
    ASSERT_LT(inX, 32);
    const int x = (tile - 1) % 15 * 32 + inX;
    const int y = (tile - 1) / 15 * 32;

    EXPECT_TRUE(test_support::closeTo(playedWallPixel(platform::PadRight, x, y), 0x00ff00));
    EXPECT_TRUE(playingPack());
    // The pack is still chosen as the next run's Title begins: Left goes
    // back to the shipped stages and data/'s picture.
    const uint32_t shippedWall = playedWallPixel(platform::PadLeft, x, y);
    EXPECT_TRUE(test_support::closeTo(shippedWall, shipped.at(block * 32 + inX, 0)))
        << std::hex << shippedWall;
    EXPECT_FALSE(playingPack());
}

TEST_F(PackOffering, APacksHighScoreIsKeptByItsStagesApartFromTheShippedOnes) {
    makePack(root / "one", OnePack);
    KeptHighScore kept;
    loadKeptHighScore(folder.path().string(), true, kept);
    keepHighScore(kept, 700);  // the shipped stages'
    std::string refusals;
    offerPacks(root.string(), kept, refusals);
    ASSERT_EQ(packOffer().count, 2);
    EXPECT_EQ(packOffer().packs[0].highScore, 700);
    EXPECT_EQ(packOffer().packs[1].highScore, 0);

    ASSERT_TRUE(choosePack(1, refusals)) << refusals;
    keepHighScore(kept, 300);
    EXPECT_EQ(kept.highScore, 700);
    EXPECT_EQ(packOffer().packs[1].highScore, 300);

    KeptHighScore again;
    loadKeptHighScore(folder.path().string(), true, again);
    EXPECT_EQ(again.highScore, 700);
    EXPECT_EQ(highScoreOf(again.table, packOffer().packs[1].stages), 300);
    offerPacks(root.string(), again, refusals);
    EXPECT_EQ(packOffer().packs[1].highScore, 300);
}

// A pack asked for by its folder's name (the browser page's shared stage) is
// chosen when the player's packs/ offers it; otherwise the reason is its
// line of the refusals, in the stage checker's words.
TEST_F(PackOffering, APackAskedForByNameIsChosenOrRefusedWithTheCheckersReason) {
    struct Case {
        const char* pack;
        const char* stageFrom;  // null: no such pack
        bool chosen;
        const char* whyStarts;
    };
    const Case cases[] = {
        {"sound", "stage01", true, ""},
        {"broken", "stage02", false, "packs/shared is not offered: stage01.txt line 9 column 10: "},
        {"missing", nullptr, false, "packs/shared is missing"},
    };
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::string dataHomeBefore = before != nullptr ? before : "";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pack);
        const fs::path home = folder.path() / test.pack;
        fs::create_directories(home / "vesk-mirel" / "packs");
        if (test.stageFrom != nullptr) {
            makePack(home / "vesk-mirel" / "packs" / "shared", OnePack, test.stageFrom);
        }
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        const std::string refusals = offerPlayersPacks(KeptHighScore{});
        std::string why;
        EXPECT_EQ(chooseOfferedPack("shared", refusals, why), test.chosen);
        EXPECT_EQ(why.rfind(test.whyStarts, 0), 0u) << why;
        EXPECT_EQ(packOffer().chosen, test.chosen ? 1 : 0);
        EXPECT_EQ(playingPack(), test.chosen);
    }
    if (before != nullptr) {
        setenv("XDG_DATA_HOME", dataHomeBefore.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
