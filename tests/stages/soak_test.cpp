// Whole games one after another in one process (vesk_mirel_autoplay
// --games): lost and won ones in turn, each getting back to the Title, and
// the memory after the last game no more than after the second, within a
// small margin.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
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

// AddressSanitizer keeps freed memory poisoned for a while (its quarantine),
// which would grow the RSS of a sanitized build from game to game: the run
// goes without it, keeping the sanitizer's other options.
std::string withoutQuarantine() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (options != nullptr ? std::string(options) + ":" : "") +
           "quarantine_size_mb=0";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(AutoplaySoak, GamesInTurnEndBackAtTheTitleAndTheMemoryStaysFlat) {
    const std::string home = std::filesystem::path(VESK_DATA_DIR).parent_path().string();
    test_support::ChildProcess program;
    ASSERT_TRUE(program.start({VESK_AUTOPLAY_PROGRAM, "--games", std::to_string(Games)},
                              {withoutQuarantine()}, {}, home));
    std::string output;
    std::string errors;
    EXPECT_TRUE(program.readToEnd(&output, &errors, 300000));
    ASSERT_EQ(program.waitForExit(1000), 0) << program.errorOutput();
    const std::vector<std::string> lines = linesOf(output);
    ASSERT_EQ(lines.size(), static_cast<size_t>(Games)) << output << errors;

    std::vector<GameLine> games(Games);
    const char* outcomes[Games] = {"lost", "won", "won", "lost"};
    for (int i = 0; i < Games; ++i) {
        ASSERT_TRUE(parse(lines[i], games[i])) << lines[i];
        EXPECT_EQ(games[i].number, i + 1);
        EXPECT_EQ(games[i].outcome, outcomes[i]) << lines[i];
        EXPECT_GT(games[i].rssKb, 0) << lines[i];
        EXPECT_GE(games[i].peakKb, games[i].rssKb) << lines[i];
    }
    EXPECT_LE(games[Games - 1].rssKb, games[1].rssKb + MarginKb) << lines[1] << "\n"
                                                                 << lines[Games - 1];
}

}  // namespace
