// Reading a replay. The file comes from outside (a download, a bug report):
// every line is checked against the format before anything is kept, numbers
// are read digit by digit with their range checked before they can overflow,
// and the frame count is capped at what a game can have, so no file makes
// the reader allocate much, read out of bounds or run long.
#include <cstdio>

#include "features/replay/replay_file.h"
#include "game/decimal.h"
#include "game/stage_naming.h"
#include "game/text_lines.h"

namespace {

constexpr const char* Magic = "vesk-mirel-replay";

// Every format version from the first is read: "1 to 3".
std::string versionsRead() { return "1 to " + std::to_string(ReplayFormatVersion); }

// A decimal number from least to most, with an optional minus sign.
bool number(std::string_view text, long least, long most, long& value) {
    int64_t number = 0;
    // `value` is written only on success, and the cast cannot lose anything because the number
    // already lies between two longs.
    if (!parseDecimal(text, 12, number, Minus::Allowed) || number < least || number > most)
        return false;
    value = static_cast<long>(number);
    return true;
}

// Takes exactly `digits` characters, lower case only, so a hash has a single spelling. Each step
// shifts the value by one hex digit: "1f" gives 1, then 1 * 16 + 15 = 31. More than 16 digits
// would push the top ones out of the 64 bits; the callers ask for 8 or 16.
bool hexNumber(std::string_view text, size_t digits, uint64_t& value) {
    if (text.size() != digits) return false;
    value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return false;
        }
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return true;
}

// Lets padsLine tell a malformed count from one that is merely too large, since `number` returns
// false for both.
bool digitsOnly(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "name=value" with the name expected.
bool field(std::string_view token, const char* name, long least, long most, long& value) {
    const std::string_view key(name);
    // The length test comes first: it makes sure there is an '=' position to look at and at least
    // one character after it.
    return token.size() > key.size() + 1 && token.substr(0, key.size()) == key &&
           token[key.size()] == '=' && number(token.substr(key.size() + 1), least, most, value);
}

// Written as a subtraction because 2147483648 does not fit a 32-bit long, so its negation could
// not be written directly.
constexpr long Int32Least = -2147483647L - 1;
constexpr long Int32Most = 2147483647L;

// Takes a replay line by line and stores each accepted value straight into the caller's Replay.
// Five header lines come first in fixed order, with an optional pack line before the fifth; pads,
// check and end lines follow. The first false ends the reading, and the Replay then still holds
// what was stored before it, so a caller must go by the result. The methods write ::number because
// their parameter `number` hides the function.
class Reader {
public:
    Reader(Replay& replay, ReplayError& error) : replay(replay), error(error) {}

    bool line(int number, std::string_view text);
    bool finish(int lastLine);

private:
    Replay& replay;
    ReplayError& error;
    // Runs from 0 to 5 and picks the case in headerLine; the pack line is not counted.
    int header = 0;  // header lines read
    // Set by the first line and read by the later ones: a high score on the start line needs
    // version 2, a pack line version 3.
    long version = 0;
    // packLine raises this before any pads can be read, because a pack line is only accepted ahead
    // of the start line.
    long frameLimit = MaxReplayFrames;  // a pack's game may be longer
    bool ended = false;

    // The result is false whatever is passed in, so a caller can report and give up in one return
    // statement.
    bool fail(int number, std::string message) {
        error.line = number;
        error.message = std::move(message);
        return false;
    }
    bool headerLine(int number, const std::vector<std::string_view>& parts);
    bool packLine(int number, std::string_view text, const std::vector<std::string_view>& parts);
    bool padsLine(int number, const std::vector<std::string_view>& parts);
    bool checkLine(int number, const std::vector<std::string_view>& parts);
    bool endLine(int number, const std::vector<std::string_view>& parts);
};

bool Reader::headerLine(int number, const std::vector<std::string_view>& parts) {
    long value = 0;
    switch (header++) {
    case 0:
        // The bound lies far above the versions read, so that a file from a newer format gets the
        // message below and not the one for a foreign file.
        if (parts.size() != 2 || parts[0] != Magic || !::number(parts[1], 1, 1000000, value)) {
            return fail(number, "not a Vesk Mirel replay (its first line is '" +
                                    std::string(Magic) + "' and the format version, " +
                                    versionsRead() + ")");
        }
        if (value > ReplayFormatVersion) {
            return fail(number, "format version " + std::to_string(value) +
                                    " is newer than this game reads (" + versionsRead() + ")");
        }
        version = value;
        return true;
    case 1:
        if (parts.size() != 2 || parts[0] != "game" || parts[1].size() > 64) {
            return fail(number, "expected 'game VERSION'");
        }
        replay.gameVersion = std::string(parts[1]);
        return true;
    case 2:
        // Only the form is checked here. Whether these rules are the game's own is for
        // replayMismatch to say, so a replay made under other rules still loads.
        if (parts.size() != 2 || parts[0] != "rules" || !::number(parts[1], 1, 1000000000, value)) {
            return fail(number, "expected 'rules N' with N from 1");
        }
        replay.rules = static_cast<int>(value);
        return true;
    case 3:
        if (parts.size() != ReplayStageFiles + 1 || parts[0] != "stages") {
            return fail(number,
                        "expected 'stages' and " + std::to_string(ReplayStageFiles) + " hashes");
        }
        for (int i = 0; i < ReplayStageFiles; ++i) {
            uint64_t hash = 0;
            // Eight hex digits are 32 bits, so the cast below drops nothing.
            if (!hexNumber(parts[static_cast<size_t>(i) + 1], 8, hash)) {
                return fail(number, "bad stage file hash '" +
                                        std::string(parts[static_cast<size_t>(i) + 1]) + "'");
            }
            replay.stageHashes[i] = static_cast<uint32_t>(hash);
        }
        return true;
    default:
        // Reached with `header` at 4 before the increment, as Reader::line sends only the first
        // five lines here. Version 1 allows exactly two words; from version 2 a third may follow.
        // Without it `startHighScore` keeps the value a fresh Replay has.
        if ((parts.size() != 2 && (parts.size() != 3 || version < 2)) || parts[0] != "start" ||
            !::number(parts[1], 1, data_files::StageCount, value)) {
            return fail(number, "expected 'start N' with N from 1 to " +
                                    std::to_string(data_files::StageCount) +
                                    (version < 2 ? "" : " and maybe 'high=H'"));
        }
        replay.startStage = static_cast<int>(value);
        if (parts.size() == 3) {
            if (!field(parts[2], "high", 1, Int32Most, value)) {
                return fail(number, "expected 'high=H' with H from 1");
            }
            replay.startHighScore = static_cast<int32_t>(value);
        }
        return true;
    }
}

// "pack HASH FOLDER": the folder's name is the rest of the line (it may hold
// spaces) and must be one that stays in packs/.
bool Reader::packLine(int number, std::string_view text,
                      const std::vector<std::string_view>& parts) {
    uint64_t hash = 0;
    if (parts.size() < 3 || !hexNumber(parts[1], 16, hash)) {
        return fail(number, "expected 'pack HASH FOLDER'");
    }
    // The words are views into `text`, so subtracting pointers gives offsets. In "pack HASH My
    // Pack" with single spaces the name starts at 5 + 16 + 1 = 22 and ends at 29, giving "My
    // Pack". Taking the span keeps the spaces inside the name as written and drops those after it.
    const size_t from = static_cast<size_t>(parts[2].data() - text.data());
    const size_t to = static_cast<size_t>(parts.back().data() + parts.back().size() - text.data());
    const std::string folder(text.substr(from, to - from));
    std::string why;
    // This must pass before the name is stored, because replayPackFolder later joins it to the
    // packs/ path.
    if (!packFolderNameFits(folder, why)) return fail(number, why);
    // A name stored here also tells Reader::line that the pack line has been seen.
    replay.pack = folder;
    replay.packHash = hash;
    frameLimit = MaxPackReplayFrames;
    return true;
}

// Unpacks runs of equal pad bits, one entry for each Play frame: "1*3 0*2" appends 1, 1, 1, 0, 0.
// A line may hold several runs, and further pads lines carry on where the last one stopped.
bool Reader::padsLine(int number, const std::vector<std::string_view>& parts) {
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string_view run = parts[i];
        const size_t star = run.find('*');
        long bits = 0;
        long count = 0;
        // The missing star is tested first, since the substr calls depend on its position. The
        // last test looks from the star onward for something other than '0' and '*', so "1*0" and
        // "1*000" are refused as bad runs. That leaves the next check to fail only for counts that
        // are too large.
        if (star == std::string_view::npos || !::number(run.substr(0, star), 0, 31, bits) ||
            !digitsOnly(run.substr(star + 1)) || run.find_first_not_of("0*", star) == run.npos) {
            return fail(number, "bad pad run '" + std::string(run.substr(0, 24)) +
                                    "' (BITS*COUNT, bits 0 to 31, count from 1)");
        }
        if (!::number(run.substr(star + 1), 1, frameLimit, count)) {
            return fail(number, "run length '" + std::string(run.substr(star + 1, 24)) +
                                    "' overflows (a game has at most " +
                                    std::to_string(frameLimit) + " Play frames)");
        }
        // Comparing with the room left avoids adding to `count`. It has to come before the insert,
        // so that `pads` never grows past `frameLimit` however many runs the file holds.
        if (count > frameLimit - static_cast<long>(replay.pads.size())) {
            return fail(number, "more Play frames than a game can have (" +
                                    std::to_string(frameLimit) + ")");
        }
        replay.pads.insert(replay.pads.end(), static_cast<size_t>(count),
                           static_cast<uint8_t>(bits));
    }
    return true;
}

bool Reader::checkLine(int number, const std::vector<std::string_view>& parts) {
    ReplayCheck check{};
    uint64_t hash = 0;
    // Checks sit at every multiple of ReplayCheckEvery without gaps, so the number already read
    // gives the next frame: after two checks it is 3 * ReplayCheckEvery.
    const long expected = static_cast<long>(replay.checks.size() + 1) * ReplayCheckEvery;
    if (parts.size() != 3 + StateSummaryFields || !::number(parts[1], 1, frameLimit, check.frame) ||
        !hexNumber(parts[2], 16, hash)) {
        return fail(number, "expected 'check FRAME HASH' and the " +
                                std::to_string(StateSummaryFields) + " fields");
    }
    // A check must stand right after the pads it covers, so a run cannot reach across a check
    // frame; the writer has to split it there.
    if (check.frame != static_cast<long>(replay.pads.size())) {
        return fail(number, "check at frame " + std::to_string(check.frame) + " after " +
                                std::to_string(replay.pads.size()) + " Play frames");
    }
    // The frame agrees with the pads by now, so a difference here means that an earlier check was
    // left out.
    if (check.frame != expected) {
        return fail(number, "a check line is missing at frame " + std::to_string(expected));
    }
    check.hash = hash;
    // The order must match StateSummaryNames, as the loop pairs the two by index and expects the
    // file's fields in that same order.
    int32_t* fields[StateSummaryFields] = {
        &check.summary.score,   &check.summary.stage,   &check.summary.lives,  &check.summary.time,
        &check.summary.playerX, &check.summary.playerY, &check.summary.toCatch};
    for (int i = 0; i < StateSummaryFields; ++i) {
        long value = 0;
        if (!field(parts[static_cast<size_t>(3 + i)], StateSummaryNames[i], Int32Least, Int32Most,
                   value)) {
            return fail(number, std::string("expected '") + StateSummaryNames[i] + "=N'");
        }
        *fields[i] = static_cast<int32_t>(value);
    }
    replay.checks.push_back(check);
    return true;
}

bool Reader::endLine(int number, const std::vector<std::string_view>& parts) {
    ReplayEnd& end = replay.end;
    long score = 0;
    long stage = 0;
    long lives = 0;
    uint64_t hash = 0;
    // The word count is settled here, and the test below starts with `known`, so parts[1] to
    // parts[6] are only read when they exist.
    const bool known =
        parts.size() == 7 && (parts[2] == "won" || parts[2] == "lost" || parts[2] == "quit");
    if (!known || !::number(parts[1], 0, frameLimit, end.frames) ||
        !field(parts[3], "score", Int32Least, Int32Most, score) ||
        !field(parts[4], "stage", Int32Least, Int32Most, stage) ||
        !field(parts[5], "lives", Int32Least, Int32Most, lives) ||
        parts[6].substr(0, 5) != "hash=" || !hexNumber(parts[6].substr(5), 16, hash)) {
        return fail(number, "expected 'end FRAMES won|lost|quit score=N stage=N lives=N hash=H'");
    }
    if (end.frames != static_cast<long>(replay.pads.size())) {
        return fail(number, "the end line says " + std::to_string(end.frames) +
                                " Play frames, the pad runs hold " +
                                std::to_string(replay.pads.size()));
    }
    // Catches checks missing after the last one read, which checkLine cannot notice. Whole
    // division gives the number due: a game that ends one frame short of the third multiple needs
    // 2, and one that ends on it needs 3.
    if (static_cast<long>(replay.checks.size()) != end.frames / ReplayCheckEvery) {
        return fail(number, "a check line is missing at frame " +
                                std::to_string(static_cast<long>(replay.checks.size() + 1) *
                                               ReplayCheckEvery));
    }
    // `known` has let through three words only, so what is neither won nor lost is a quit.
    end.result = parts[2] == "won"    ? ReplayResult::Won
                 : parts[2] == "lost" ? ReplayResult::Lost
                                      : ReplayResult::Quit;
    end.score = static_cast<int32_t>(score);
    end.stage = static_cast<int32_t>(stage);
    end.lives = static_cast<int32_t>(lives);
    end.hash = hash;
    ended = true;
    return true;
}

bool Reader::line(int number, std::string_view text) {
    const std::vector<std::string_view> parts = words(text);
    // Blank lines may follow the end line, nothing else.
    if (ended) {
        return parts.empty() || fail(number, "something follows the end line");
    }
    // The pack line may only stand between the stages and start lines. A second one fails the
    // empty-pack test, goes to headerLine and is refused there because it is not a start line.
    if (header == 4 && version >= 3 && !parts.empty() && parts[0] == "pack" &&
        replay.pack.empty()) {
        return packLine(number, text, parts);
    }
    // A blank line inside the header is passed on and refused; only after the start line are blank
    // lines skipped.
    if (header < 5) {
        return headerLine(number, parts);
    }
    if (parts.empty()) return true;
    if (parts[0] == "pads") return padsLine(number, parts);
    if (parts[0] == "check") return checkLine(number, parts);
    if (parts[0] == "end") return endLine(number, parts);
    return fail(number, "unknown line '" + std::string(parts[0].substr(0, 20)) + "'");
}

bool Reader::finish(int lastLine) {
    return ended || fail(lastLine, "the file ends before its end line (truncated?)");
}

}  // namespace

bool readReplay(std::string_view text, Replay& replay, ReplayError& error) {
    // Starts from empty objects, since the reader appends to `pads` and `checks` and takes an
    // empty `pack` to mean that no pack line was read.
    replay = Replay{};
    error = ReplayError{};
    if (text.size() > MaxReplayBytes) {
        error.message = "the file is larger than 16 MB";
        return false;
    }
    Reader reader(replay, error);
    int number = 0;
    size_t at = 0;
    while (at < text.size()) {
        ++number;
        size_t stop = text.find('\n', at);
        // The last line may lack its newline. When it has one, `at` lands on the end of the text
        // and the loop stops without making up an empty line.
        if (stop == std::string_view::npos) stop = text.size();
        std::string_view line = text.substr(at, stop - at);
        // One carriage return is dropped so that files with Windows line ends read the same; a
        // second one is caught as a control byte below.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        for (const char c : line) {
            // Where char is signed, bytes from 0x80 up would be negative and fall under 0x20. As
            // unsigned they pass, so UTF-8 text such as a pack's name is accepted.
            const unsigned char byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && byte != '\t') || byte == 0x7f) {
                char message[64];
                std::snprintf(message, sizeof message, "not text (byte 0x%02x)", byte);
                error.line = number;
                error.message = message;
                return false;
            }
        }
        if (!reader.line(number, line)) return false;
        at = stop + 1;
    }
    return reader.finish(number + 1);
}

std::string describe(const ReplayError& error) {
    return error.line > 0 ? "line " + std::to_string(error.line) + ": " + error.message
                          : error.message;
}
