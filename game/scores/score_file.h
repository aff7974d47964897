// The kept high scores, scores.txt in the data folder (docs/scores-format.md):
// one high score for each stage set, known by the hash of its stage files,
// so that other stages never take the shipped stages' high score.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/replay/replay_file.h"

// Larger files are not read at all.
constexpr size_t MaxScoresBytes = 1u << 20;
// Sets past this many are not read.
constexpr size_t MaxScoreSets = 256;

struct StageSetScore {
    uint64_t stages;  // stageSetHash of the set
    int32_t highScore;
};

struct ScoreTable {
    std::vector<StageSetScore> sets;
    // "line N: ..." for each line that was not read.
    std::vector<std::string> warnings;
};

// One hash for a whole stage set: FNV-1a (64 bits) over the stage files'
// own hashes, as replays name them.
uint64_t stageSetHash(const uint32_t (&stageHashes)[ReplayStageFiles]);
// The same over any number of files: a stage pack's mazes, then its
// creature files.
uint64_t stageSetHash(const uint32_t* stageHashes, int count);

// Reads `text` into `table`; a line that is not `high HASH SCORE` (a score
// from 0), a set given twice and anything past MaxScoreSets are left out with
// a warning, and a text larger than MaxScoresBytes is not read (one warning).
void readScores(std::string_view text, ScoreTable& table);
std::string scoresText(const ScoreTable& table);

// 0 for a set with no score yet.
int32_t highScoreOf(const ScoreTable& table, uint64_t stages);
// Sets the set's high score to `score` when that is higher; true when it was.
bool raiseHighScore(ScoreTable& table, uint64_t stages, int32_t score);
