// A replay: everything needed to play a game again frame for frame, as the
// file docs/replay-format.md describes, with its writer and its reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data_files.h"
#include "game/flow/state_hash.h"
#include "game/stage_naming.h"
#include "game/timing_and_layout.h"

// Version 2 adds the high score a game began with to the start line, version
// 3 the `pack` line of a stage pack's game; the writer writes the lowest
// version that holds the game (1 for a game of the shipped stages that began
// with no high score, as before).
constexpr int ReplayFormatVersion = 3;
// Raised by every change of a rule, a speed or a frame count: a replay
// recorded under other rules would play another game. The test
// `ReplayRules.PinTheGoldenTraces` fails when the game plays differently and
// this number stayed.
constexpr int ReplayRules = 1;
// A check line follows every this many Play frames.
constexpr long ReplayCheckEvery = 300;
// No game has more Play frames: a life lasts at most (StageTime + 1) *
// (TicksPerTimeStep + 1) frames, and a game has at most one life that each
// stage clears plus the StartLives + 1 lives it loses.
constexpr long MaxReplayFrames = (data_files::StageCount + StartLives + 1) *
                                 static_cast<long>(StageTime + 1) * (TicksPerTimeStep + 1);
// A stage pack's game may have up to 99 stages.
constexpr long MaxPackReplayFrames =
    (MaxStages + StartLives + 1) * static_cast<long>(StageTime + 1) * (TicksPerTimeStep + 1);
// Larger files are refused unread.
constexpr size_t MaxReplayBytes = 16u << 20;
// The stage files in the order of the `stages` line: the eight mazes, then
// the eight creature files.
constexpr int ReplayStageFiles = 2 * data_files::StageCount;

enum class ReplayResult { Won, Lost, Quit };

struct ReplayCheck {
    long frame;  // Play frames before it
    uint64_t hash;
    StateSummary summary;
};

struct ReplayEnd {
    long frames;
    ReplayResult result;
    int32_t score;
    int32_t stage;
    int32_t lives;
    uint64_t hash;
};

struct Replay {
    std::string gameVersion;
    int rules = ReplayRules;
    uint32_t stageHashes[ReplayStageFiles] = {};
    int startStage = 1;
    int32_t startHighScore = 0;  // the high score the game began with
    // A stage pack's game: the pack's folder name in the player's packs/
    // and its stages' hash (stageSetHash of its mazes, then its creature
    // files); "" for the shipped stages. The `stages` line then still
    // names the shipped files, which the game does not play.
    std::string pack;
    uint64_t packHash = 0;
    std::vector<uint8_t> pads;  // the pad bits of every Play frame
    std::vector<ReplayCheck> checks;
    ReplayEnd end{};
};

// Why a file is not a replay that this game can read.
struct ReplayError {
    int line = 0;  // 1-based; 0 for the whole file
    std::string message;
};

std::string replayText(const Replay& replay);
// "end FRAMES RESULT score=N stage=N lives=N hash=H", without a line feed.
std::string endLine(const ReplayEnd& end);
// Sixteen lower-case hex digits.
std::string hashText(uint64_t hash);

// False with the line and what is wrong when `text` is not a whole, well
// formed replay of this format version (a newer rules number is read: the
// caller compares it).
bool readReplay(std::string_view text, Replay& replay, ReplayError& error);

// "line 3: ..." or the message alone.
std::string describe(const ReplayError& error);

const char* resultName(ReplayResult result);
// The stage file names as the `stages` line orders them ("stage01.txt" ...).
const char* stageFileName(int index);
