// scores.txt: one high score for each stage set, read from whatever the file
// holds, and kept from one run of the program to the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/scores/kept_high_score.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

constexpr const char* SetA = "00000000000000aa";
constexpr uint64_t HashA = 0xaa;

struct ScoresCase {
    const char* name;
    std::string text;
    int32_t highScore;    // of set A
    std::string warning;  // the first, "" for none
};

class ScoresLines : public testing::TestWithParam<ScoresCase> {};

TEST_P(ScoresLines, GiveTheSetsHighScoreOrLeaveTheLineOut) {
    const ScoresCase& c = GetParam();
    ScoreTable table;
    readScores(c.text, table);
    EXPECT_EQ(highScoreOf(table, HashA), c.highScore);
    if (c.warning.empty()) {
        EXPECT_TRUE(table.warnings.empty()) << table.warnings[0];
    } else {
        ASSERT_FALSE(table.warnings.empty());
        EXPECT_EQ(table.warnings[0], c.warning);
    }
}

const std::string LineA = std::string("high ") + SetA + " 12800\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoresLines,
    testing::Values(ScoresCase{"one", "# mine\r\n" + LineA, 12800, ""},
                    ScoresCase{"otherSetOnly", "high 00000000000000bb 500\n", 0, ""},
                    ScoresCase{"nonsense", "nonsense\n" + LineA, 12800,
                               "line 1: not 'high HASH SCORE'; left out"},
                    ScoresCase{"negative", std::string("high ") + SetA + " -5\n", 0,
                               "line 1: not 'high HASH SCORE'; left out"},
                    ScoresCase{"pastInt32", std::string("high ") + SetA + " 2147483648\n", 0,
                               "line 1: not 'high HASH SCORE'; left out"},
                    ScoresCase{"twice", LineA + "high " + SetA + " 99999\n", 12800,
                               "line 2: stage set given twice; left out"},
                    ScoresCase{"longLine", std::string(100000, 'x') + "\n" + LineA, 12800,
                               "line 1: too long; left out"},
                    ScoresCase{"tooLarge", LineA + std::string(1u << 20, '#'), 0,
                               "larger than 1024 KB; not read"}),
    [](const testing::TestParamInfo<ScoresCase>& info) { return info.param.name; });

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(KeptHighScore, SurvivesARestartAndADamagedFileIsKeptAside) {
    test_support::TempDir folder;
    const std::string path = folder.path().string();
    KeptHighScore kept;
    loadKeptHighScore(path, true, kept);
    EXPECT_EQ(kept.highScore, 0);
    keepHighScore(kept, 4200);
    keepHighScore(kept, 3000);  // lower: not kept

    KeptHighScore restarted;
    loadKeptHighScore(path, true, restarted);
    EXPECT_EQ(restarted.highScore, 4200);

    // Another set's line survives the damage; the damaged text is kept aside.
    std::ofstream(folder.path() / "scores.txt", std::ios::app)
        << "high 00000000000000bb 700\n~~~\n";
    loadKeptHighScore(path, true, restarted);
    EXPECT_EQ(restarted.highScore, 4200);
    EXPECT_NE(fileText(folder.path() / "scores.txt.bad").find("~~~"), std::string::npos);
    ScoreTable rewritten;
    readScores(fileText(folder.path() / "scores.txt"), rewritten);
    EXPECT_TRUE(rewritten.warnings.empty());
    EXPECT_EQ(highScoreOf(rewritten, 0xbb), 700);

    KeptHighScore session;
    loadKeptHighScore(path, false, session);
    EXPECT_EQ(session.highScore, 0);
    keepHighScore(session, 99999);
    loadKeptHighScore(path, true, restarted);
    EXPECT_EQ(restarted.highScore, 4200);
}

}  // namespace
}  // namespace game_test
