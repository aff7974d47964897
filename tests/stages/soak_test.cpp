// Whole games one after another in one process (vesk_mirel_autoplay
// --games): lost and won ones in turn, each getting back to the Title, and
// the memory after the last game no more than after the second, within a
// small margin.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

constexpr int Games = 4;
constexpr long MarginKb = 1024;

struct GameLine {
    long number = 0;
    std::string outcome;
    long peakKb = 0;
    long rssKb = 0;
};

bool parse(const std::string& line, GameLine& game) {
    char outcome[8] = {};
    const int read = std::sscanf(line.c_str(), "game %ld: %7s  peak RSS %ld kB  RSS %ld kB",
                                 &game.number, outcome, &game.peakKb, &game.rssKb);
    game.outcome = outcome;
    return read == 4;
}

TEST(AutoplaySoak, GamesInTurnEndBackAtTheTitleAndTheMemoryStaysFlat) {
    const std::string home = std::filesystem::path(VESK_DATA_DIR).parent_path().string();
    const test_support::Finished run = test_support::runProgram(
        {VESK_AUTOPLAY_PROGRAM, "--games", std::to_string(Games)}, {}, home, 300000);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), static_cast<size_t>(Games)) << run.errors;

    std::vector<GameLine> games(Games);
    const char* outcomes[Games] = {"lost", "won", "won", "lost"};
    for (int i = 0; i < Games; ++i) {
        ASSERT_TRUE(parse(run.lines[i], games[i])) << run.lines[i];
        EXPECT_EQ(games[i].number, i + 1);
        EXPECT_EQ(games[i].outcome, outcomes[i]) << run.lines[i];
        EXPECT_GT(games[i].rssKb, 0) << run.lines[i];
        EXPECT_GE(games[i].peakKb, games[i].rssKb) << run.lines[i];
    }
    EXPECT_LE(games[Games - 1].rssKb, games[1].rssKb + MarginKb)
        << run.lines[1] << "\n" << run.lines[Games - 1];
}

}  // namespace
