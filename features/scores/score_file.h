// The kept scores, scores.txt in the data folder (docs/scores-format.md): for
// each stage set, known by the hash of its stage files, its high score and
// its ten best games, so that other stages never take the shipped stages'
// scores.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/replay/replay_file.h"
#include "game/stage_naming.h"

// Larger files are not read at all.
constexpr size_t MaxScoresBytes = 1u << 20;
// Sets past this many are not read.
constexpr size_t MaxScoreSets = 256;
// The best games kept for each set.
constexpr size_t BestGamesKept = 10;
// The version scoresText writes; a file without a version line is version 1
// (high scores only) and reads as well.
constexpr int ScoresVersion = 2;

// One of a set's best games. `replay` is the file name of its replay in the
// replays/ folder, "" when none was kept.
struct BestGame {
    int32_t score;
    int32_t stage;     // the stage reached, 1..99
    std::string date;  // YYYY-MM-DD
    std::string replay;
};

struct StageSetScore {
    uint64_t stages;  // stageSetHash of the set
    int32_t highScore;
    std::vector<BestGame> best;  // best first; an equal score keeps the earlier game first
};

struct ScoreTable {
    std::vector<StageSetScore> sets;
    // "line N: ..." for each line that was not read.
    std::vector<std::string> warnings;
};

// Reads `text` into `table`; a line that is neither `high HASH SCORE` nor
// `game HASH SCORE STAGE DATE REPLAY`, a set's high score given twice, games
// past a set's tenth and sets past MaxScoreSets are left out with a warning,
// and a text larger than MaxScoresBytes is not read (one warning).
void readScores(std::string_view text, ScoreTable& table);
std::string scoresText(const ScoreTable& table);

// 0 for a set with no score yet.
int32_t highScoreOf(const ScoreTable& table, uint64_t stages);
// Sets the set's high score to `score` when that is higher; true when it was.
bool raiseHighScore(ScoreTable& table, uint64_t stages, int32_t score);
// Puts a game among the set's best when it scored (above 0) and is better
// than the tenth: after the games of an equal score, the eleventh dropped.
// A stage outside 1..99 or a date not YYYY-MM-DD is not kept; a replay name
// that does not fit is kept as none. True when it was put in.
bool keepBestGame(ScoreTable& table, uint64_t stages, const BestGame& game);
// The set's best games, best first (empty for a set with none).
std::vector<BestGame> bestGamesOf(const ScoreTable& table, uint64_t stages);
// The replay names of every set's best games, for the shelf to keep.
std::vector<std::string> bestGameReplays(const ScoreTable& table);
// A replay name the file may hold: a plain file name ending in ".replay".
bool replayNameFits(std::string_view name);
