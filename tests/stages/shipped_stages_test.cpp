// The sixteen stage files as shipped: readable text of 15 lines of 15
// numbers, copied into the build's data folder, and playable as the game's
// own reader takes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "features/stage_check/stage_files.h"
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

// The stage checker's report on shipped stage N from the build's data folder.
StageReport checkShipped(int stage) {
    const fs::path data = VESK_DATA_DIR;
    StageReport report;
    checkStageAt((data / autoplay::mazeFileName(stage)).string(),
                 (data / autoplay::creatureFileName(stage)).string(), report);
    return report;
}

TEST_P(ShippedStage, IsPlayableAsTheGameReadsIt) {
    const StageReport report = checkShipped(GetParam());
    EXPECT_FALSE(isBroken(report)) << describeFaults(report, "maze", "creatures");
    EXPECT_GT(report.vesks, 0);
    EXPECT_GT(report.mirels, 0);
    EXPECT_GT(report.pickups, 0);
}

INSTANTIATE_TEST_SUITE_P(EightStages, ShippedStage, testing::Range(1, 9));

// The curve a player feels: stage 8 has more mirels and fewer flash pickups
// than stage 1.
TEST(ShippedStages, GetHarderFromFirstToLast) {
    StageReport reports[8];
    for (int stage = 1; stage <= 8; ++stage) reports[stage - 1] = checkShipped(stage);
    EXPECT_GT(reports[7].mirels, reports[0].mirels);
    EXPECT_LT(reports[7].pickups, reports[0].pickups);
    for (int index = 1; index < 8; ++index) {
        EXPECT_GE(reports[index].mirels, reports[index - 1].mirels) << "stage " << index + 1;
        EXPECT_LE(reports[index].pickups, reports[index - 1].pickups) << "stage " << index + 1;
    }
}

}  // namespace
