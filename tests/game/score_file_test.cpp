// scores.txt: one high score for each stage set, read from whatever the file
// holds, and kept from one run of the program to the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "features/scores/kept_high_score.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

// Tests the scores at three levels: text parsed into a ScoreTable, the ordered list of best games
// inside a table, and a KeptHighScore loaded from and kept in a folder. The first two run from
// case tables on one stage set. Its hash appears as SetA in the text and as HashA in the lookups,
// and both must be the same value or the lookups would find nothing. The list tests also write the
// table out and read it back, which holds writer and reader to each other.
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
    // An empty warning means that none at all is allowed. The message's warnings[0] is evaluated
    // only when the expectation fails, and then there is a first one.
    if (c.warning.empty()) {
        EXPECT_TRUE(table.warnings.empty()) << table.warnings[0];
    } else {
        ASSERT_FALSE(table.warnings.empty());
        EXPECT_EQ(table.warnings[0], c.warning);
    }
}

const std::string LineA = std::string("high ") + SetA + " 12800\n";
const std::string NotALine =
    "line 1: not 'high HASH SCORE' or 'game HASH SCORE STAGE DATE REPLAY'; left out";
const std::string GameA = std::string("game ") + SetA + " ";
std::string tenGames() {
    std::string text;
    for (int i = 0; i < 10; ++i) text += GameA + "500 2 2026-12-17 -\n";
    return text;
}

// A bad line costs only itself, but a text over 1024 KB is dropped whole, so tooLarge gives 0
// although it begins with a good line. 2147483648 is one more than an int32_t holds and is
// refused, not clamped. Of two high lines for one set the first counts. Game lines raise the high
// score too: 13000 beats the high line's 12800, and ten games of 500 give 500 with no high line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoresLines,
    testing::Values(
        ScoresCase{"one", "# mine\r\n" + LineA, 12800, ""},
        ScoresCase{"otherSetOnly", "high 00000000000000bb 500\n", 0, ""},
        ScoresCase{"nonsense", "nonsense\n" + LineA, 12800, NotALine},
        ScoresCase{"negative", std::string("high ") + SetA + " -5\n", 0, NotALine},
        ScoresCase{"pastInt32", std::string("high ") + SetA + " 2147483648\n", 0, NotALine},
        ScoresCase{"twice", LineA + "high " + SetA + " 99999\n", 12800,
                   "line 2: stage set given twice; left out"},
        ScoresCase{"longLine", std::string(100000, 'x') + "\n" + LineA, 12800,
                   "line 1: too long; left out"},
        ScoresCase{"tooLarge", LineA + std::string(1u << 20, '#'), 0,
                   "larger than 1024 KB; not read"},
        ScoresCase{"versionTwo", "vesk-mirel-scores 2\n" + LineA, 12800, ""},
        ScoresCase{"laterVersion", "vesk-mirel-scores 3\n" + LineA, 12800,
                   "line 1: not a version this game reads; read as 2"},
        ScoresCase{"bestGameAboveHigh", LineA + GameA + "13000 5 2026-12-17 -\n", 13000, ""},
        ScoresCase{"stageZero", GameA + "100 0 2026-12-17 -\n", 0, NotALine},
        ScoresCase{"badDate", GameA + "100 3 2026-13-01 -\n", 0, NotALine},
        ScoresCase{"zeroScore", GameA + "0 3 2026-12-01 -\n", 0, NotALine},
        ScoresCase{"replayOutsideShelf", GameA + "100 3 2026-12-01 ../x.replay\n", 0, NotALine},
        ScoresCase{"eleventhGame", tenGames() + GameA + "400 2 2026-12-17 -\n", 500,
                   "line 11: more than 10 games of one stage set; left out"}),
    [](const testing::TestParamInfo<ScoresCase>& info) { return info.param.name; });

// The best games as "score/replay" for comparing lists.
std::vector<std::string> listed(const ScoreTable& table) {
    std::vector<std::string> list;
    // The order is kept as returned, so comparing lists checks it too.
    for (const BestGame& game : bestGamesOf(table, HashA)) {
        list.push_back(std::to_string(game.score) + "/" + game.replay);
    }
    return list;
}

BestGame game(int32_t score, const std::string& replay) { return {score, 3, "2026-12-17", replay}; }

struct BestCase {
    const char* name;
    std::vector<BestGame> before;
    BestGame added;
    bool kept;
    std::vector<std::string> after;
};

class BestGames : public testing::TestWithParam<BestCase> {};

TEST_P(BestGames, KeepTheTenBestInOrder) {
    const BestCase& c = GetParam();
    ScoreTable table;
    // The setup has to be accepted in full, or the added game would meet a shorter list than the
    // case describes.
    for (const BestGame& earlier : c.before) ASSERT_TRUE(keepBestGame(table, HashA, earlier));
    EXPECT_EQ(keepBestGame(table, HashA, c.added), c.kept);
    EXPECT_EQ(listed(table), c.after);
    // What was kept must also survive being written and read: same games, same order, no line left
    // out.
    ScoreTable again;
    readScores(scoresText(table), again);
    EXPECT_TRUE(again.warnings.empty());
    EXPECT_EQ(listed(again), c.after);
}

std::vector<BestGame> tenKept() {
    std::vector<BestGame> games;
    // Best first, from 1000 down to 100, so g1 is the tenth and the one a better game pushes out.
    for (int i = 10; i >= 1; --i)
        games.push_back(game(i * 100, "g" + std::to_string(i) + ".replay"));
    return games;
}

// dropFrom is the lowest game still listed: with a new game in front and 2, the list is that game
// and g10 to g2, ten again.
std::vector<std::string> tenListed(const std::string& first, int dropFrom) {
    std::vector<std::string> list;
    if (!first.empty()) list.push_back(first);
    for (int i = 10; i >= dropFrom; --i) {
        list.push_back(std::to_string(i * 100) + "/g" + std::to_string(i) + ".replay");
    }
    return list;
}

// A tie goes after the earlier game, so a new 100 against a tenth of 100 would come eleventh and
// is refused. A score of 0 is refused even in an empty list. A replay name that leads out of the
// folder costs only the name: the game stays, listed as "50/".
INSTANTIATE_TEST_SUITE_P(
    Cases, BestGames,
    testing::Values(BestCase{"first", {}, game(300, "a.replay"), true, {"300/a.replay"}},
                    BestCase{"ordered",
                             {game(300, "a.replay"), game(100, "b.replay")},
                             game(200, "c.replay"),
                             true,
                             {"300/a.replay", "200/c.replay", "100/b.replay"}},
                    BestCase{"tieAfterTheEarlier",
                             {game(300, "a.replay")},
                             game(300, "b.replay"),
                             true,
                             {"300/a.replay", "300/b.replay"}},
                    BestCase{"eleventhDropped", tenKept(), game(1100, "new.replay"), true,
                             tenListed("1100/new.replay", 2)},
                    BestCase{"notBetterThanTheTenth", tenKept(), game(100, "new.replay"), false,
                             tenListed("", 1)},
                    BestCase{"noScore", {}, game(0, "a.replay"), false, {}},
                    BestCase{"noReplay", {}, game(50, "../a.replay"), true, {"50/"}}),
    [](const testing::TestParamInfo<BestCase>& info) { return info.param.name; });

TEST(ScoresFile, AVersionOneFileReadsAndIsWrittenAsVersionTwo) {
    ScoreTable table;
    // LineA comes without a version line, and such a text still reads without a warning.
    readScores(LineA, table);
    ASSERT_TRUE(table.warnings.empty());
    ASSERT_TRUE(keepBestGame(table, HashA, {900, 4, "2026-12-17", "2026-12-17_18-05-42.replay"}));
    const std::string text = scoresText(table);
    EXPECT_NE(text.find("vesk-mirel-scores 2\n"), std::string::npos);
    EXPECT_NE(text.find(GameA + "900 4 2026-12-17 2026-12-17_18-05-42.replay\n"),
              std::string::npos);
    ScoreTable again;
    readScores(text, again);
    EXPECT_TRUE(again.warnings.empty());
    EXPECT_EQ(highScoreOf(again, HashA), 12800);
    EXPECT_EQ(bestGameReplays(again), std::vector<std::string>{"2026-12-17_18-05-42.replay"});
}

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
    // kept is still alive when the file is loaded again below, so the keep calls themselves must
    // write it, not a destructor.
    keepHighScore(kept, 4200);
    keepHighScore(kept, 3000);  // lower: not kept
    keepGame(kept, 4200, {2500, 2, "2026-12-17", "2026-12-17_18-05-42.replay"});

    KeptHighScore restarted;
    loadKeptHighScore(path, true, restarted);
    EXPECT_EQ(restarted.highScore, 4200);
    const std::vector<BestGame> best = bestGamesOf(restarted.table, restarted.stages);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].replay, "2026-12-17_18-05-42.replay");

    // Another set's line survives the damage; the damaged text is kept aside.
    std::ofstream(folder.path() / "scores.txt", std::ios::app)
        << "high 00000000000000bb 700\n~~~\n";
    // The stream above is a temporary, closed at the end of its statement, so both lines are on
    // disk by now. Loading alone rewrites scores.txt, with no score kept in between.
    loadKeptHighScore(path, true, restarted);
    EXPECT_EQ(restarted.highScore, 4200);
    EXPECT_NE(fileText(folder.path() / "scores.txt.bad").find("~~~"), std::string::npos);
    ScoreTable rewritten;
    readScores(fileText(folder.path() / "scores.txt"), rewritten);
    EXPECT_TRUE(rewritten.warnings.empty());
    EXPECT_EQ(highScoreOf(rewritten, 0xbb), 700);

    KeptHighScore session;
    // With false the stored score is neither taken over nor changed: the session starts at 0, and
    // the last load still finds 4200 after its 99999.
    loadKeptHighScore(path, false, session);
    EXPECT_EQ(session.highScore, 0);
    keepHighScore(session, 99999);
    loadKeptHighScore(path, true, restarted);
    EXPECT_EQ(restarted.highScore, 4200);
}

}  // namespace
}  // namespace game_test
