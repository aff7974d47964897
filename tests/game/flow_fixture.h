// Whole runs of the game on the headless platform, in a temporary working
// directory holding fixture data.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data_files.h"
#include "platform/headless.h"
#include "tests/game/game_data.h"
#include "tests/game/game_recorder.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"

namespace game_test {

constexpr int SoundMs = 80;          // every phase sound: 5 frames of 16 ms
constexpr int StepMs = 16;           // one paced frame or wait step
constexpr int FramesPerLife = 6161;  // time 100 -> -1, one step every 61 frames
constexpr int FramesPerCatch = 181;  // a vesk waiting at the player's tile

// A field without walls; a vesk waiting at the player's start tile is caught
// whenever it comes out.
inline void writeStage(int stageNumber, const std::vector<Cell>& tiles,
                       const std::vector<Cell>& creatures) {
    const int index = stageNumber - 1;
    ASSERT_TRUE(test_support::writeText(data_files::StageFiles[index], gridText(tiles)));
    ASSERT_TRUE(test_support::writeText(data_files::CreatureFiles[index], gridText(creatures)));
}

class GameFlowTest : public testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        folder = std::make_unique<test_support::TempDir>();
        writeGameData(SoundMs);
    }
    void TearDown() override {
        folder.reset();
        headless::reset();
    }

    std::unique_ptr<test_support::TempDir> folder;
};

// One whole game played once for a suite of tests: the suite's
// SetUpTestSuite calls startSuite, writes its stages, then recordGame.
class WholeGameSuite : public testing::Test {
protected:
    static void startSuite() {
        headless::reset();
        folder = std::make_unique<test_support::TempDir>();
        writeGameData(SoundMs);
    }
    // Plays until the End of game is over and keeps what it saw.
    static void recordGame() {
        game = std::make_unique<GameRecorder>();
        game->carryOn = GameRecorder::untilGameOverEnds;
        result = game->run();
        soundLog = headless::soundLog();
    }
    static void TearDownTestSuite() {
        game.reset();
        folder.reset();
        headless::reset();
    }

    static const PlayRecord& play(int frame) { return game->play(frame); }
    static std::vector<FlipRecord> flipsAfter(const EventRecord& event) {
        return game->flipsAfter(event);
    }
    // The log entry of `call` made at exactly `ms`; null when there is none.
    static const headless::SoundEvent* soundAt(headless::SoundCall call, int64_t ms) {
        for (const headless::SoundEvent& entry : soundLog) {
            if (entry.call == call && entry.ms == ms) {
                return &entry;
            }
        }
        return nullptr;
    }

    inline static std::unique_ptr<test_support::TempDir> folder;
    inline static std::unique_ptr<GameRecorder> game;
    inline static int result = -2;
    inline static std::vector<headless::SoundEvent> soundLog;
};

// Indices of the log entries of one kind of call.
inline std::vector<size_t> soundCalls(headless::SoundCall call) {
    std::vector<size_t> found;
    const auto& log = headless::soundLog();
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].call == call) {
            found.push_back(i);
        }
    }
    return found;
}

}  // namespace game_test
