// The replays the programs keep: named by date and time, the last twenty
// every game that set a new high score and every best game's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/replay/replay_shelf.h"

namespace game_test {
namespace {

std::string plain(int minute) {
    return "2026-12-17_18-" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) +
           "-00.replay";
}

TEST(ReplayShelf, NamesAGameByItsLocalDateAndTime) {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 17;
    when.tm_hour = 18;
    when.tm_min = 5;
    when.tm_sec = 42;
    when.tm_isdst = -1;
    const std::time_t time = std::mktime(&when);
    EXPECT_EQ(replayFileName(time, false, 1), "2026-12-17_18-05-42.replay");
    EXPECT_EQ(replayFileName(time, true, 1), "2026-12-17_18-05-42-best.replay");
    EXPECT_EQ(replayFileName(time, true, 2), "2026-12-17_18-05-42-2-best.replay");
}

TEST(ReplayShelf, KeepsTheLastTwentyAndEveryBestGame) {
    std::vector<std::string> names{"notes.txt", "2026-01-01_00-00-00-best.replay"};
    for (int minute = 25; minute >= 1; --minute) names.push_back(plain(minute));
    EXPECT_EQ(replaysToRemove(names, {}),
              (std::vector<std::string>{plain(1), plain(2), plain(3), plain(4), plain(5)}));
    // One of the ten best games (scores.txt) stays however old.
    EXPECT_EQ(replaysToRemove(names, {plain(2)}),
              (std::vector<std::string>{plain(1), plain(3), plain(4), plain(5)}));
    names.resize(names.size() - 5);
    EXPECT_EQ(replaysToRemove(names, {}), std::vector<std::string>{});
}

}  // namespace
}  // namespace game_test
