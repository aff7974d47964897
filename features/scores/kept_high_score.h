// The scores the programs keep between runs: read from scores.txt in the
// data folder at start for the installed stages, written whenever a game
// ends above the high score or among the ten best games. With
// `high_score = session` nothing is read or written and every run starts
// from 0, as the game always did.
#pragma once

#include <string>
#include <vector>

#include "features/scores/score_file.h"

struct KeptHighScore {
    bool kept = false;  // read from and written to the file
    std::string path;   // "" without a data folder
    ScoreTable table;
    uint64_t stages = 0;  // the installed stage set
    int32_t highScore = 0;
};

// Reads the high score of the installed stages (the working directory's
// data/ files) from `folder`/scores.txt when `keep`. A damaged file is kept
// as scores.txt.bad and written again with what could be read.
void loadKeptHighScore(const std::string& folder, bool keep, KeptHighScore& kept);
// A game has ended with this high score: when it is higher than the kept one
// it is kept, and written when the file is used. A stage pack's game raises
// that pack's high score (features/packs/pack_offer.h), kept by its stages' hash.
void keepHighScore(KeptHighScore& kept, int32_t highScore);
// The player resets the high score: 0 from now on, and the stage set's lines
// (its high score and its best games) left out of the file.
void forgetHighScore(KeptHighScore& kept);
// The installed stages' best games as `folder`/scores.txt holds them now,
// best first; none when it is missing, too large or unreadable. Its bad
// lines are left out without a word (start-up has told of them).
std::vector<BestGame> keptBestGames(const std::string& folder);
// A game has ended: keepHighScore, and the game put among the installed
// stages' best games when it is one of them; the file written once.
void keepGame(KeptHighScore& kept, int32_t highScore, const BestGame& game);
