/*
 * Keeps the high scores in one text file, each found by a hash of the stages it was made on.
 * loadKeptHighScore fills the table, path and hash that keepHighScore later relies on, so it has
 * to run first. When keeping is off, a high score still rises in memory but is not written.
 */
#include "game/scores/kept_high_score.h"

#include <cstdio>
#include <filesystem>

#include "game/pack/pack_offer.h"
#include "game/replay/replay_recorder.h"
#include "platform/player_files.h"
#include "platform/utf8_path.h"

namespace {

constexpr const char* FileName = "scores.txt";

void writeScores(const KeptHighScore& kept) {
    if (!platform::writeWholeFile(kept.path, scoresText(kept.table))) {
        std::fprintf(stderr, "Vesk Mirel: cannot write the high score to '%s'\n",
                     kept.path.c_str());
        std::fflush(stderr);
    }
}

}  // namespace

void loadKeptHighScore(const std::string& folder, bool keep, KeptHighScore& kept) {
    kept = KeptHighScore{};
    kept.kept = keep && !folder.empty();
    if (!kept.kept) return;
    uint32_t hashes[ReplayStageFiles];
    hashStageFiles(hashes);
    kept.stages = stageSetHash(hashes);
    kept.path = folder + "/" + FileName;
    std::error_code error;
    // stages and path are already set by now, so the first high score can still create the file.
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
    // The text as read is copied to the .bad file before the table's own text replaces it; if that
    // copy fails, the file is left as it was.
    if (!kept.table.warnings.empty() && platform::writeWholeFile(kept.path + ".bad", text)) {
        platform::writeWholeFile(kept.path, scoresText(kept.table));
    }
}

void keepHighScore(KeptHighScore& kept, int32_t highScore) {
    if (playingPack()) {
        raiseOfferedHighScore(highScore);
        // A pack's score goes under the pack's own hash and leaves kept.highScore alone; the file
        // is written only when raiseHighScore returns true.
        if (kept.kept && raiseHighScore(kept.table, playedStages().packHash, highScore)) {
            writeScores(kept);
        }
        return;
    }
    if (highScore <= kept.highScore) return;
    kept.highScore = highScore;
    if (kept.kept && raiseHighScore(kept.table, kept.stages, highScore)) writeScores(kept);
}
