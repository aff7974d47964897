// Bad stage and creature files: missing, short, with stray characters,
// tabs, huge numbers or more than 20 entries. The loaders read what they
// can (a missing or short maze leaves floor where it gave nothing; reading
// stops at the first character that is not part of a number; numbers past
// the 32-bit range saturate; entries past the 20th creature or pickup are
// left out), and the game goes on playing with counts within 0..20.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/whole_game.h"
#include "game/flow/hook_chain.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"
#include "tools/autoplay/autoplayer.h"

namespace {

constexpr int PlayFrames = 400;

// n copies of `word` separated by spaces, 15 to a line.
std::string repeated(const std::string& word, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += word + (i % 15 == 14 ? "\n" : " ");
    return text;
}

// n copies of `word` on one line.
std::string oneLine(const std::string& word, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += word + " ";
    return text;
}

// The field of 225 numbers with `value` at tile (column, row), zeros elsewhere.
std::string fieldWith(int column, int row, const std::string& value) {
    std::string text;
    for (int k = 0; k < 225; ++k) {
        text += (k == row * 15 + column ? value : "0");
        text += (k % 15 == 14 ? "\n" : " ");
    }
    return text;
}

struct TileExpectation {
    int column;
    int row;
    int32_t value;
};

struct LoaderCase {
    std::string name;
    std::optional<std::string> maze;       // nullopt: no file
    std::optional<std::string> creatures;  // nullopt: no file
    TileExpectation tiles[3];
    int creatureCount;
    int pickupCount;
    int reserve;
};

const std::string FifteenVesks = repeated("1", 15) + repeated("0", 210);

const LoaderCase Cases[] = {
    {"MissingFiles", std::nullopt, std::nullopt, {{0, 0, 0}, {14, 14, 0}, {7, 7, 0}}, 0, 0, 15},
    {"EmptyFiles", "", "", {{0, 0, 0}, {14, 14, 0}, {7, 7, 0}}, 0, 0, 15},
    {"ShortFiles", "0 5 5\n5", "0 0 1 2 3", {{1, 0, 5}, {3, 0, 5}, {4, 0, 0}}, 2, 1, 14},
    {"AllOnOneLine",
     oneLine("0", 16) + "7 " + oneLine("0", 208),
     fieldWith(2, 0, "2"),
     {{1, 1, 7}, {0, 1, 0}, {2, 1, 0}},
     1,
     0,
     15},
    {"StrayCharacterStopsReading",
     "0 4 x 4 4",
     "0 1 ; 1 1",
     {{1, 0, 4}, {2, 0, 0}, {3, 0, 0}},
     1,
     0,
     14},
    {"PlusSignStopsReading", "0 +4 4", "+1 1", {{1, 0, 0}, {2, 0, 0}, {0, 0, 0}}, 0, 0, 15},
    {"TabIsNotASeparator", "0 6\t6 6", "0 1\t1 1", {{1, 0, 6}, {2, 0, 0}, {3, 0, 0}}, 1, 0, 14},
    {"CarriageReturnsSeparate",
     "0\r\n8\r\n8",
     "0\r\n1\r\n2",
     {{1, 0, 8}, {2, 0, 8}, {3, 0, 0}},
     2,
     0,
     14},
    {"HugeNumbersSaturate",
     "0 99999999999 -99999999999 2147483648",
     "0 99999999999 1 -99999999999 3",
     {{1, 0, INT32_MAX}, {2, 0, INT32_MIN}, {3, 0, INT32_MAX}},
     1,
     1,
     14},
    {"NegativeAndOutOfSheetValues",
     fieldWith(3, 3, "-5"),
     fieldWith(4, 4, "-1"),
     {{3, 3, -5}, {4, 4, 0}, {0, 0, 0}},
     0,
     0,
     15},
    {"MoreThanTwentyCreatures",
     repeated("0", 225),
     repeated("2", 30) + repeated("1", 195),
     {{0, 0, 0}, {14, 14, 0}, {7, 7, 0}},
     20,
     0,
     15},
    {"MoreThanTwentyPickups",
     repeated("0", 225),
     "1 " + repeated("3", 224),
     {{0, 0, 0}, {14, 14, 0}, {7, 7, 0}},
     1,
     20,
     14},
    {"MoreThanFifteenVesks",
     repeated("0", 225),
     repeated("1", 18) + repeated("0", 207),
     {{0, 0, 0}, {14, 14, 0}, {7, 7, 0}},
     18,
     0,
     -3},
    {"OversizedFilesReadAsMissing",
     "0 5" + std::string(1u << 20, ' '),
     "0 1" + std::string(1u << 20, ' '),
     {{1, 0, 0}, {0, 0, 0}, {7, 7, 0}},
     0,
     0,
     15},
    {"LongerThan225Numbers",
     repeated("9", 300),
     repeated("3", 300),
     {{0, 0, 9}, {14, 14, 9}, {7, 7, 9}},
     0,
     20,
     15},
};

// Test lists show the case by its name.
void PrintTo(const LoaderCase& c, std::ostream* out) { *out << c.name; }

void writeFixture(const LoaderCase& c) {
    if (c.maze) {
        ASSERT_TRUE(test_support::writeText("data/stage01.txt", *c.maze));
    }
    if (c.creatures) {
        ASSERT_TRUE(test_support::writeText("data/estage01.txt", *c.creatures));
    }
}

class BadStageFiles : public testing::TestWithParam<LoaderCase> {};

TEST_P(BadStageFiles, LoadersReadWhatTheyCan) {
    const LoaderCase& c = GetParam();
    test_support::TempDir folder;
    writeFixture(c);
    headless::reset();
    ASSERT_EQ(platform::startLibrary(), 0);
    StageMap map{};
    Creatures creatures{};
    map.initialise();
    map.loadMap(0);
    creatures.construct();
    creatures.loadStage(0);
    platform::endLibrary();

    for (const TileExpectation& t : c.tiles) {
        EXPECT_EQ(map.tiles[t.column * MapTiles + t.row], t.value)
            << "tile " << t.column << ", " << t.row;
    }
    EXPECT_EQ(creatures.count, c.creatureCount);
    EXPECT_EQ(creatures.pickupCount, c.pickupCount);
    EXPECT_EQ(creatures.reserve, c.reserve);
}

// The real flow with the autoplayer at the pad, stopped after a few hundred
// Play frames: it keeps running, and the counts stay within 0..20.
struct BoundsWatch {
    autoplay::Autoplayer autoplayer;
    int frames;
    int countsOutOfRange;
};

int padSource(void* context) {
    return autoplay::padFor(static_cast<BoundsWatch*>(context)->autoplayer);
}

void watchFrame(void* context, const PlayFrameView& view) {
    BoundsWatch& watch = *static_cast<BoundsWatch*>(context);
    watch.frames += 1;
    const Creatures& c = view.creatures;
    if (c.count < 0 || c.count > MaxCreatures || c.pickupCount < 0 || c.pickupCount > MaxPickups) {
        watch.countsOutOfRange += 1;
    }
}

bool keepPlaying(void* context) { return static_cast<BoundsWatch*>(context)->frames < PlayFrames; }

TEST_P(BadStageFiles, GameKeepsPlaying) {
    test_support::TempDir folder;
    writeFixture(GetParam());
    BoundsWatch watch{autoplay::makeAutoplayer(autoplay::RunLength::WholeGame, 1), 0, 0};
    headless::reset();
    headless::setPadSource(padSource, &watch);
    HookChain chain{autoplay::hooksFor(watch.autoplayer),
                    {&watch, nullptr, watchFrame, keepPlaying}};
    const GameHooks hooks = chainedHooks(chain);

    EXPECT_EQ(runWholeGame(WindowModeWindowed, &hooks), 0);
    headless::setPadSource(nullptr, nullptr);
    EXPECT_EQ(watch.frames, PlayFrames);
    EXPECT_EQ(watch.countsOutOfRange, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadStageFiles, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<LoaderCase>& info) {
                             return info.param.name;
                         });

}  // namespace
