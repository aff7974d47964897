// The scores reader: any bytes as scores.txt. What it reads must write back
// to a text that reads to the same table without a warning: the high scores
// and every set's best games, at most ten, their replays plain file names.
#include <cstdlib>
#include <string>

#include "features/scores/score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScoreTable table;
    readScores(text, table);
    if (table.sets.size() > MaxScoreSets) std::abort();
    const std::string written = scoresText(table);
    ScoreTable again;
    readScores(written, again);
    if (!again.warnings.empty() || again.sets.size() != table.sets.size()) std::abort();
    for (size_t i = 0; i < table.sets.size(); ++i) {
        const StageSetScore& read = table.sets[i];
        const StageSetScore& reread = again.sets[i];
        if (reread.stages != read.stages || reread.highScore != read.highScore ||
            read.best.size() > BestGamesKept || reread.best.size() != read.best.size()) {
            std::abort();
        }
        for (size_t g = 0; g < read.best.size(); ++g) {
            const BestGame& a = read.best[g];
            const BestGame& b = reread.best[g];
            if (a.score != b.score || a.stage != b.stage || a.date != b.date ||
                a.replay != b.replay || (!a.replay.empty() && !replayNameFits(a.replay))) {
                std::abort();
            }
        }
    }
    return 0;
}
