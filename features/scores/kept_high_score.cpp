/*
 * Loads, raises and resets the scores in a KeptHighScore and writes the table back to scores.txt
 * when it changes. loadKeptHighScore comes first, as the other calls on the struct go by the flag,
 * path and stage hash it sets. Scores are filed by the hash of their stage set, the playing pack's
 * or the installed stages'. A write puts out the whole table, so sets not played now are carried
 * along.
 */
#include "features/scores/kept_high_score.h"

#include <cstdio>
#include <filesystem>

#include "features/packs/pack_offer.h"
#include "features/packs/stage_set.h"
#include "features/replay/replay_recorder.h"
#include "platform/player_files.h"
#include "platform/utf8_path.h"

namespace {

constexpr const char* FileName = "scores.txt";

}  // namespace

void loadKeptHighScore(const std::string& folder, bool keep, KeptHighScore& kept) {
    // Starting afresh means that an early return below leaves a high score of 0 and an empty
    // table.
    kept = KeptHighScore{};
    kept.kept = keep && !folder.empty();
    if (!kept.kept) return;
    uint32_t hashes[ReplayStageFiles];
    hashStageFiles(hashes);
    kept.stages = stageSetHash(hashes, ReplayStageFiles);
    kept.path = folder + "/" + FileName;
    std::error_code error;
    // An error while looking counts as no file. The path and stage hash are already set by now, so
    // a later game can write the first one.
    if (!std::filesystem::exists(platform::utf8Path(kept.path), error)) return;  // none yet
    std::string text;
    if (!platform::readWholeFile(kept.path, MaxScoresBytes, text)) {
        // Too large or unreadable: moved aside, so that the next high score
        // does not write over it.
        std::filesystem::rename(platform::utf8Path(kept.path),
                                platform::utf8Path(kept.path + ".bad"), error);
        std::fprintf(stderr,
                     "Vesk Mirel: %s cannot be read (larger than %zu KB?); moved to %s.bad\n",
                     FileName, MaxScoresBytes >> 10, FileName);
        std::fflush(stderr);
        return;
    }
    readScores(text, kept.table);
    for (const std::string& warning : kept.table.warnings) {
        std::fprintf(stderr, "Vesk Mirel: %s %s\n", FileName, warning.c_str());
    }
    std::fflush(stderr);
    kept.highScore = highScoreOf(kept.table, kept.stages);
    // The damaged text must be saved as .bad before the file is replaced by what could be read; if
    // that fails, the file is left alone here.
    if (!kept.table.warnings.empty() && platform::writeWholeFile(kept.path + ".bad", text)) {
        platform::writeWholeFile(kept.path, scoresText(kept.table));
    }
}

namespace {

// A failed write is only reported: the table keeps its scores, and the next write puts them out
// again.
void writeScores(const KeptHighScore& kept) {
    if (!platform::writeWholeFile(kept.path, scoresText(kept.table))) {
        std::fprintf(stderr, "Vesk Mirel: cannot write the scores to '%s'\n", kept.path.c_str());
        std::fflush(stderr);
    }
}

// The set a game ended now counts towards: the chosen pack's, or the
// installed stages'.
uint64_t playedSet(const KeptHighScore& kept) {
    return playingPack() ? playedStages().packHash : kept.stages;
}

// True when the file must be written. A pack's high score is the offer's
// (the Title shows it when the pack is chosen).
bool raise(KeptHighScore& kept, int32_t highScore) {
    if (playingPack()) {
        raiseOfferedHighScore(highScore);
    } else {
        // An equal score is no raise: 5000 against a kept 5000 writes nothing.
        if (highScore <= kept.highScore) return false;
        // Raised in memory even when no file is used, so the high score lasts for the session.
        kept.highScore = highScore;
    }
    return kept.kept && raiseHighScore(kept.table, playedSet(kept), highScore);
}

}  // namespace

std::vector<BestGame> keptBestGames(const std::string& folder) {
    std::string text;
    if (folder.empty() || !platform::readWholeFile(folder + "/" + FileName, MaxScoresBytes, text)) {
        return {};
    }
    ScoreTable table;
    readScores(text, table);
    uint32_t hashes[ReplayStageFiles];
    hashStageFiles(hashes);
    return bestGamesOf(table, stageSetHash(hashes, ReplayStageFiles));
}

void keepHighScore(KeptHighScore& kept, int32_t highScore) {
    if (raise(kept, highScore)) writeScores(kept);
}

void keepGame(KeptHighScore& kept, int32_t highScore, const BestGame& game) {
    // Both calls are made before either result is tested; joined in one || expression, a raised
    // high score would skip keeping the game.
    const bool raised = raise(kept, highScore);
    const bool best = kept.kept && keepBestGame(kept.table, playedSet(kept), game);
    if (raised || best) writeScores(kept);
}

void forgetHighScore(KeptHighScore& kept) {
    // Cleared before the test below, so that a session without a file is reset too.
    kept.highScore = 0;
    if (!kept.kept) return;
    // Goes by the installed stages even while a pack is played; sets with other hashes stay.
    std::erase_if(kept.table.sets,
                  [&](const StageSetScore& set) { return set.stages == kept.stages; });
    writeScores(kept);
}
