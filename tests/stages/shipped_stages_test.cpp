// The sixteen stage files as shipped: readable text of 15 lines of 15
// numbers, copied into the build's data folder, and playable as the game's
// own loaders read them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless.h"
#include "tools/autoplay/stage_check.h"
#include "tools/autoplay/stage_data.h"

namespace {

namespace fs = std::filesystem;

constexpr int MaxWalls = 11;
constexpr int MaxEntry = 3;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every line holds 15 numbers from 0 to `largest`, separated by spaces only.
void expectFifteenByFifteen(const fs::path& path, int largest) {
    SCOPED_TRACE(path.string());
    std::istringstream lines(readText(path));
    std::string line;
    int lineCount = 0;
    while (std::getline(lines, line)) {
        lineCount += 1;
        EXPECT_EQ(line.find_first_not_of("0123456789 "), std::string::npos) << line;
        std::istringstream numbers(line);
        int value = 0;
        int count = 0;
        while (numbers >> value) {
            EXPECT_GE(value, 0);
            EXPECT_LE(value, largest);
            count += 1;
        }
        EXPECT_EQ(count, 15) << line;
    }
    EXPECT_EQ(lineCount, 15);
}

class ShippedStage : public testing::TestWithParam<int> {};

TEST_P(ShippedStage, FilesAreFifteenLinesOfFifteenNumbers) {
    const fs::path source = VESK_STAGE_SOURCE_DIR;
    expectFifteenByFifteen(source / autoplay::mazeFileName(GetParam()), MaxWalls);
    expectFifteenByFifteen(source / autoplay::creatureFileName(GetParam()), MaxEntry);
}

TEST_P(ShippedStage, BuildCopiesBothFilesIntoTheDataFolder) {
    const fs::path source = VESK_STAGE_SOURCE_DIR;
    const fs::path data = VESK_DATA_DIR;
    for (const fs::path& name :
         {autoplay::mazeFileName(GetParam()), autoplay::creatureFileName(GetParam())}) {
        EXPECT_EQ(readText(data / name), readText(source / name)) << name;
    }
}

TEST_P(ShippedStage, IsPlayableAsTheGameLoadsIt) {
    const fs::path home = fs::current_path();
    fs::current_path(fs::path(VESK_DATA_DIR).parent_path());
    headless::reset();
    StageMap map{};
    Creatures creatures{};
    autoplay::loadStage(GetParam() - 1, map, creatures);
    fs::current_path(home);

    const autoplay::StageCheck check = autoplay::checkStage(map, creatures);
    EXPECT_TRUE(check.startIsFloor);
    EXPECT_EQ(check.unreachableFloor, 0);
    EXPECT_EQ(check.wallsWithoutImage, 0);
    EXPECT_EQ(check.creaturesOnWalls, 0);
    EXPECT_EQ(check.pickupsOnWalls, 0);
    EXPECT_GT(check.vesks, 0);
    EXPECT_GT(check.mirels, 0);
    EXPECT_GT(check.pickups, 0);
    EXPECT_LE(check.vesks + check.mirels, MaxCreatures);
    EXPECT_LE(check.pickups, MaxPickups);
}

INSTANTIATE_TEST_SUITE_P(EightStages, ShippedStage, testing::Range(1, 9));

// The curve a player feels: stage 8 has more mirels and fewer flash pickups
// than stage 1.
TEST(ShippedStages, GetHarderFromFirstToLast) {
    const fs::path home = fs::current_path();
    fs::current_path(fs::path(VESK_DATA_DIR).parent_path());
    headless::reset();
    autoplay::StageCheck checks[8];
    for (int index = 0; index < 8; ++index) {
        StageMap map{};
        Creatures creatures{};
        autoplay::loadStage(index, map, creatures);
        checks[index] = autoplay::checkStage(map, creatures);
    }
    fs::current_path(home);
    EXPECT_GT(checks[7].mirels, checks[0].mirels);
    EXPECT_LT(checks[7].pickups, checks[0].pickups);
    for (int index = 1; index < 8; ++index) {
        EXPECT_GE(checks[index].mirels, checks[index - 1].mirels) << "stage " << index + 1;
        EXPECT_LE(checks[index].pickups, checks[index - 1].pickups) << "stage " << index + 1;
    }
}

}  // namespace
