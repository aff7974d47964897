// Reading and writing scores.txt. The text comes from outside: lines are
// looked at one by one with their length capped, numbers read digit by digit
// with their range checked first, and the table is capped at MaxScoreSets.
#include "game/scores/score_file.h"
#include "game/text_lines.h"

namespace {

constexpr const char* Heading =
    "# Vesk Mirel's high scores: one line for each stage set, 'high', the hash\n"
    "# of its stage files and the score.\n";
constexpr size_t MaxScoreLine = 200;

// Takes exactly 16 digits, so value * 16 never overflows 64 bits, and only lowercase a to f, the
// form hexText writes. After a refusal value may hold part of a number, so callers must not use
// it.
bool hexHash(std::string_view text, uint64_t& value) {
    if (text.size() != 16) return false;
    value = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return true;
}

bool score(std::string_view text, int32_t& value) {
    // At most ten digits keep number far inside int64_t, so the range can be tested once after the
    // loop: 2147483647 passes, 2147483648 is refused. A minus sign fails as a non-digit.
    if (text.empty() || text.size() > 10) return false;
    int64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (number > INT32_MAX) return false;
    value = static_cast<int32_t>(number);
    return true;
}

// The pointer leads into table.sets, so a later push_back may leave it dangling.
StageSetScore* find(ScoreTable& table, uint64_t stages) {
    for (StageSetScore& set : table.sets) {
        if (set.stages == stages) return &set;
    }
    return nullptr;
}

std::string hexText(uint64_t value) {
    std::string text(16, '0');
    // Filled from the last digit back, four bits a time, so leading zeros stay and hexHash finds
    // its 16 digits: 255 gives 00000000000000ff.
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<size_t>(i)] = "0123456789abcdef"[value & 15];
    return text;
}

}  // namespace

uint64_t stageSetHash(const uint32_t (&stageHashes)[ReplayStageFiles]) {
    return stageSetHash(stageHashes, ReplayStageFiles);
}

uint64_t stageSetHash(const uint32_t* stageHashes, int count) {
    uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < count; ++i) {
        const uint32_t fileHash = stageHashes[i];
        // Shifting feeds each hash low byte first whatever the machine's byte order; a change here
        // would orphan the scores already kept.
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (fileHash >> shift) & 0xff;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

void readScores(std::string_view text, ScoreTable& table) {
    // Emptied before the size test, so a refused text leaves no earlier sets behind.
    table = ScoreTable{};
    if (text.size() > MaxScoresBytes) {
        table.warnings.push_back("larger than " + std::to_string(MaxScoresBytes >> 10) +
                                 " KB; not read");
        return;
    }
    int number = 0;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        // Counted before any line is skipped, so blank and comment lines count too and N matches
        // the file.
        const std::string where = "line " + std::to_string(++number) + ": ";
        if (line.size() > MaxScoreLine) {
            table.warnings.push_back(where + "too long; left out");
            continue;
        }
        const std::vector<std::string_view> parts = words(line);
        if (parts.empty() || parts[0].front() == '#') continue;
        uint64_t stages = 0;
        int32_t high = 0;
        // The word count is tested first, since parts[1] and parts[2] exist only when it is 3.
        if (parts.size() != 3 || parts[0] != "high" || !hexHash(parts[1], stages) ||
            !score(parts[2], high)) {
            table.warnings.push_back(where + "not 'high HASH SCORE'; left out");
        } else if (find(table, stages) != nullptr) {
            // The first line for a set wins. A repeat in a full table is still reported as a
            // repeat.
            table.warnings.push_back(where + "stage set given twice; left out");
        } else if (table.sets.size() >= MaxScoreSets) {
            table.warnings.push_back(where + "more than " + std::to_string(MaxScoreSets) +
                                     " stage sets; left out");
        } else {
            table.sets.push_back({stages, high});
        }
    }
}

std::string scoresText(const ScoreTable& table) {
    std::string text = Heading;
    for (const StageSetScore& set : table.sets) {
        text += "high " + hexText(set.stages) + " " + std::to_string(set.highScore) + "\n";
    }
    return text;
}

int32_t highScoreOf(const ScoreTable& table, uint64_t stages) {
    for (const StageSetScore& set : table.sets) {
        if (set.stages == stages) return set.highScore;
    }
    return 0;
}

bool raiseHighScore(ScoreTable& table, uint64_t stages, int32_t score) {
    StageSetScore* set = find(table, stages);
    if (set == nullptr) {
        // A score of 0 adds no entry, as highScoreOf already gives 0 for an unknown set.
        if (score <= 0 || table.sets.size() >= MaxScoreSets) return false;
        table.sets.push_back({stages, score});
        return true;
    }
    if (score <= set->highScore) return false;
    set->highScore = score;
    return true;
}
