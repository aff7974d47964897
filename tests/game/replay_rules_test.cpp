// The rules number follows the game's rules: the replay tool's traces of a
// few long runs are hashed and pinned together with ReplayRules. When a
// change of a rule, speed or frame count changes them, this fails until
// ReplayRules is raised and a new pin added below it: replays made under the
// old rules are then refused instead of playing another game.
#include <gtest/gtest.h>

#include <string>

#include "features/replay/replay_file.h"
#include "game/fnv1a.h"
#include "tests/game/game_data.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

struct RulesPin {
    int rules;
    uint64_t traceHash;
};

// One line for each rules number, the newest last. Never edit a line: add
// one.
constexpr RulesPin Pins[] = {
    {1, 0x8e898ad62d43c86eull},
};

// A pad pattern that walks every way, starts and stands still.
std::string walkingInput(int frames) {
    static const int pattern[] = {4, 4, 4, 1, 1, 2, 2, 8, 8, 0, 5, 16, 9, 6, 0, 0, 1, 4};
    std::string input;
    for (int frame = 0; frame < frames; ++frame) {
        input += std::to_string(pattern[(frame / 7) % (sizeof pattern / sizeof pattern[0])]) + " ";
    }
    return input;
}

TEST(ReplayRules, PinTheGoldenTraces) {
    test_support::TempDir folder;
    // A maze with walls, creatures of every kind and pickups, walked over
    // for a whole life and more; then open stages cleared one after another.
    ASSERT_TRUE(test_support::writeText(
        "walk/data/stage01.txt",
        gridText({{0, 2, 3}, {4, 4, 1}, {5, 4, 2}, {6, 4, 3}, {10, 2, 1}, {2, 10, 2}})));
    ASSERT_TRUE(test_support::writeText(
        "walk/data/estage01.txt",
        gridText({{5, 5, 2}, {0, 5, 1}, {2, 0, 3}, {9, 9, 1}, {12, 3, 2}, {3, 12, 3}})));
    ASSERT_TRUE(test_support::writeText("walk/moves.txt", walkingInput(7000)));
    for (int stage = 1; stage <= 8; ++stage) {
        ASSERT_TRUE(test_support::writeText("open/data/estage0" + std::to_string(stage) + ".txt",
                                            gridText({{0, 0, 1}, {7, 7, 2}})));
    }
    ASSERT_TRUE(test_support::writeText("open/data/stage01.txt", ""));

    uint64_t hash = fnv1a::Start64;
    long lines = 0;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--root", "walk", "--frames", "7000", "--input",
                                   "walk/moves.txt"},
          std::vector<std::string>{"--root", "open", "--frames", "5500"}}) {
        std::vector<std::string> command{VESK_TRACE_PROGRAM};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const test_support::Finished run = test_support::runProgram(command);
        ASSERT_EQ(run.status, 0) << run.errors;
        for (const std::string& line : run.lines) {
            hash = fnv1a::bytes64(line.data(), line.size(), hash);
            hash = fnv1a::bytes64("\n", 1, hash);
        }
        lines += static_cast<long>(run.lines.size());
    }
    EXPECT_GT(lines, 12000);

    const RulesPin& newest = Pins[sizeof Pins / sizeof Pins[0] - 1];
    EXPECT_EQ(newest.rules, ReplayRules) << "pin the traces of the new rules below the last pin";
    EXPECT_EQ(hash, newest.traceHash) << "the game plays differently: raise ReplayRules "
                                         "(features/replay/replay_file.h) and add the "
                                         "pin {"
                                      << ReplayRules + 1 << ", 0x" << std::hex << hash << "ull}";
}

}  // namespace
}  // namespace game_test
