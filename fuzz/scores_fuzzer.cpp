// The scores reader: any bytes as scores.txt. What it reads must write back
// to a text that reads to the same table without a warning.
#include <cstdlib>
#include <string>

#include "game/scores/score_file.h"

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
        if (again.sets[i].stages != table.sets[i].stages ||
            again.sets[i].highScore != table.sets[i].highScore) {
            std::abort();
        }
    }
    return 0;
}
