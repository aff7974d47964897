// Reading and writing scores.txt. The text comes from outside: lines are
// looked at one by one with their length capped, numbers read digit by digit
// with their range checked first, and the table is capped at MaxScoreSets.
#include "features/scores/score_file.h"

#include <algorithm>

#include "game/fnv1a.h"
#include "game/text_lines.h"

namespace {

constexpr const char* Heading =
    "# Vesk Mirel's scores: for each stage set, 'high', the hash of its stage\n"
    "# files and the high score; then its best games: 'game', the hash, the\n"
    "# score, the stage reached, the date and the replay's file name ('-' for none).\n";
constexpr const char* VersionWord = "vesk-mirel-scores";
// The longest line a kept game gives is 111 characters: "game", 16 of hash, 10 of score, 2 of
// stage, 10 of date, 64 of name and five spaces. Raising MaxReplayName must leave that sum below
// this cap, or readScores drops lines scoresText wrote.
constexpr size_t MaxScoreLine = 200;
constexpr size_t MaxReplayName = 64;
constexpr int32_t MaxStage = 99;

// Takes just what hexText writes: 16 digits, lowercase. The fixed length also means the shifting
// by 16 cannot run past 64 bits. After a false, `value` may hold the digits read so far.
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

// A whole number of at most `digits` digits, up to INT32_MAX.
bool number(std::string_view text, size_t digits, int32_t& value) {
    // The length cap comes before the sum: ten digits reach at most 9999999999, which int64_t
    // holds, so the range can be tested afterwards. `value` is set only on success.
    if (text.empty() || text.size() > digits) return false;
    int64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    // Ten digits can still be too many: 2147483647 passes, 2147483648 does not.
    if (number > INT32_MAX) return false;
    value = static_cast<int32_t>(number);
    return true;
}

bool score(std::string_view text, int32_t& value) { return number(text, 10, value); }

bool stageReached(std::string_view text, int32_t& value) {
    return number(text, 2, value) && value >= 1 && value <= MaxStage;
}

// YYYY-MM-DD with a month 01..12 and a day 01..31.
bool date(std::string_view text) {
    int32_t year = 0, month = 0, day = 0;
    // The length is tested first, since the indexes and substr calls after it count on ten
    // characters. The day is not matched to its month, so 2023-02-31 passes.
    return text.size() == 10 && text[4] == '-' && text[7] == '-' &&
           number(text.substr(0, 4), 4, year) && number(text.substr(5, 2), 2, month) &&
           number(text.substr(8, 2), 2, day) && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// `game HASH SCORE STAGE DATE REPLAY`, REPLAY a file name or '-'.
bool gameLine(const std::vector<std::string_view>& parts, uint64_t& stages, BestGame& game) {
    // The count of parts comes first because the later tests index up to parts[5]. `stages` and
    // `game` are filled along the way, so after a false they may be half set and must not be used.
    if (parts.size() != 6 || parts[0] != "game" || !hexHash(parts[1], stages) ||
        !score(parts[2], game.score) || game.score == 0 || !stageReached(parts[3], game.stage) ||
        !date(parts[4])) {
        return false;
    }
    game.date = std::string(parts[4]);
    // `game.replay` is left alone here, so the caller has to pass a fresh BestGame for "-" to mean
    // no replay.
    if (parts[5] == "-") return true;
    game.replay = std::string(parts[5]);
    // A name that does not fit rejects the whole line, whereas keepBestGame keeps such a game and
    // drops only the name.
    return replayNameFits(parts[5]);
}

// The pointer leads into table.sets and holds only until a set is added, as push_back may move
// them all.
StageSetScore* find(ScoreTable& table, uint64_t stages) {
    for (StageSetScore& set : table.sets) {
        if (set.stages == stages) return &set;
    }
    return nullptr;
}

std::string hexText(uint64_t value) {
    std::string text(16, '0');
    // Filled from the right, one hex digit for each four bits: 0x1f puts 'f' at 15 and '1' at 14,
    // and the rest stay '0'. The leading zeros matter, as hexHash refuses a shorter text.
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<size_t>(i)] = "0123456789abcdef"[value & 15];
    return text;
}

}  // namespace

uint64_t stageSetHash(const uint32_t (&stageHashes)[ReplayStageFiles]) {
    return stageSetHash(stageHashes, ReplayStageFiles);
}

// Each stage's hash is folded into the result of those before it; a count of 0 gives Start64. The
// result is the key in scores.txt, so another way of folding would no longer find the scores
// already saved.
uint64_t stageSetHash(const uint32_t* stageHashes, int count) {
    uint64_t hash = fnv1a::Start64;
    for (int i = 0; i < count; ++i) hash = fnv1a::word64(stageHashes[i], hash);
    return hash;
}

namespace {

// A set's place in the table, made when there is room; null when not.
StageSetScore* setFor(ScoreTable& table, uint64_t stages, const std::string& where) {
    // Looked up before the room is checked, so that a full table still takes lines for the sets it
    // has.
    if (StageSetScore* set = find(table, stages)) return set;
    if (table.sets.size() >= MaxScoreSets) {
        table.warnings.push_back(where + "more than " + std::to_string(MaxScoreSets) +
                                 " stage sets; left out");
        return nullptr;
    }
    table.sets.push_back({stages, 0, {}});
    return &table.sets.back();
}

}  // namespace

void readScores(std::string_view text, ScoreTable& table) {
    table = ScoreTable{};
    if (text.size() > MaxScoresBytes) {
        table.warnings.push_back("larger than " + std::to_string(MaxScoresBytes >> 10) +
                                 " KB; not read");
        return;
    }
    // Being in the table does not show that a set had its high line: a game line standing first
    // makes the set too, with a high score of 0.
    std::vector<uint64_t> highGiven;  // the sets whose high line was read
    int lineNumber = 0;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        const std::string where = "line " + std::to_string(++lineNumber) + ": ";
        if (line.size() > MaxScoreLine) {
            table.warnings.push_back(where + "too long; left out");
            continue;
        }
        const std::vector<std::string_view> parts = words(line);
        // Comments are not kept for writing back; scoresText puts its own Heading there.
        if (parts.empty() || parts[0].front() == '#') continue;
        uint64_t stages = 0;
        int32_t value = 0;
        BestGame game{};
        if (parts[0] == VersionWord) {
            // A later version's lines are read as far as they are this one's.
            if (parts.size() != 2 || !number(parts[1], 2, value) || value < 1 ||
                value > ScoresVersion) {
                table.warnings.push_back(where + "not a version this game reads; read as " +
                                         std::to_string(ScoresVersion));
            }
        } else if (parts.size() == 3 && parts[0] == "high" && hexHash(parts[1], stages) &&
                   score(parts[2], value)) {
            if (std::find(highGiven.begin(), highGiven.end(), stages) != highGiven.end()) {
                table.warnings.push_back(where + "stage set given twice; left out");
            } else if (StageSetScore* set = setFor(table, stages, where)) {
                highGiven.push_back(stages);
                set->highScore = value;
            }
        } else if (gameLine(parts, stages, game)) {
            StageSetScore* set = setFor(table, stages, where);
            // Counted in the order of the file, not by score: an eleventh game line is left out
            // even if it beats the ten before it.
            if (set != nullptr && set->best.size() >= BestGamesKept) {
                table.warnings.push_back(where + "more than " + std::to_string(BestGamesKept) +
                                         " games of one stage set; left out");
            } else if (set != nullptr) {
                // Puts the games in order even when the file's lines are not. It refuses none
                // here, since gameLine has already checked score, stage and date.
                keepBestGame(table, stages, game);
            }
        } else {
            table.warnings.push_back(where +
                                     "not 'high HASH SCORE' or "
                                     "'game HASH SCORE STAGE DATE REPLAY'; left out");
        }
    }
}

std::string scoresText(const ScoreTable& table) {
    std::string text = Heading;
    text += std::string(VersionWord) + " " + std::to_string(ScoresVersion) + "\n";
    for (const StageSetScore& set : table.sets) {
        const std::string hash = hexText(set.stages);
        text += "high " + hash + " " + std::to_string(set.highScore) + "\n";
        for (const BestGame& game : set.best) {
            // An empty replay must become '-': without it the line would have five parts and
            // gameLine would refuse it.
            text += "game " + hash + " " + std::to_string(game.score) + " " +
                    std::to_string(game.stage) + " " + game.date + " " +
                    (game.replay.empty() ? std::string("-") : game.replay) + "\n";
        }
    }
    return text;
}

int32_t highScoreOf(const ScoreTable& table, uint64_t stages) {
    for (const StageSetScore& set : table.sets) {
        if (set.stages != stages) continue;
        // The two can differ, since keepBestGame does not touch highScore: a high score of 5000
        // beside a best game of 7200 gives 7200. best[0] is the highest because the list is kept
        // best first.
        return set.best.empty() ? set.highScore : std::max(set.highScore, set.best[0].score);
    }
    return 0;
}

bool raiseHighScore(ScoreTable& table, uint64_t stages, int32_t score) {
    StageSetScore* set = find(table, stages);
    if (set == nullptr) {
        // A score of 0 or less makes no set, so a game without points takes none of the
        // MaxScoreSets places.
        if (score <= 0 || table.sets.size() >= MaxScoreSets) return false;
        table.sets.push_back({stages, score, {}});
        return true;
    }
    if (score <= set->highScore) return false;
    set->highScore = score;
    return true;
}

bool keepBestGame(ScoreTable& table, uint64_t stages, const BestGame& given) {
    // Only what the file can hold again: a replay name that does not fit is
    // no replay.
    if (given.score <= 0 || given.stage < 1 || given.stage > MaxStage || !date(given.date)) {
        return false;
    }
    BestGame game = given;
    if (!replayNameFits(game.replay)) game.replay.clear();
    StageSetScore* set = find(table, stages);
    if (set == nullptr) {
        if (table.sets.size() >= MaxScoreSets) return false;
        table.sets.push_back({stages, 0, {}});
        set = &table.sets.back();
    }
    std::vector<BestGame>& best = set->best;
    // The first game with a strictly lower score: with 900, 700, 700, 500 kept, a new 700 goes to
    // place 3, behind its equals.
    const auto place = std::find_if(best.begin(), best.end(),
                                    [&](const BestGame& kept) { return kept.score < game.score; });
    // Place 10 means the list is full and no kept game scores lower.
    if (place - best.begin() >= static_cast<std::ptrdiff_t>(BestGamesKept)) return false;
    best.insert(place, game);
    if (best.size() > BestGamesKept) best.pop_back();
    return true;
}

std::vector<BestGame> bestGamesOf(const ScoreTable& table, uint64_t stages) {
    for (const StageSetScore& set : table.sets) {
        if (set.stages == stages) return set.best;
    }
    return {};
}

std::vector<std::string> bestGameReplays(const ScoreTable& table) {
    std::vector<std::string> names;
    for (const StageSetScore& set : table.sets) {
        for (const BestGame& game : set.best) {
            if (!game.replay.empty()) names.push_back(game.replay);
        }
    }
    return names;
}

bool replayNameFits(std::string_view name) {
    constexpr std::string_view Suffix = ".replay";
    // The length tests guard front() and the substr. The name must be more than the suffix alone,
    // and may not start with a dot.
    if (name.size() <= Suffix.size() || name.size() > MaxReplayName || name.front() == '.' ||
        name.substr(name.size() - Suffix.size()) != Suffix) {
        return false;
    }
    // No slash, backslash or colon gets through, so the name cannot lead to another folder; no
    // space either, so it stays one part of its line.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-' || c == '_' || c == '.';
    });
}
