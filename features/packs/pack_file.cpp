/*
 * Turns the bytes of a pack.txt into a PackInfo, or into the line and wording of the first thing
 * wrong with them. readPackFile takes the text line by line: the first line must give the format,
 * and readField checks and stores the later ones. The seen flags carry from line to line which
 * fields were given, so that repeats and missing fields are found.
 */
#include "features/packs/pack_file.h"

#include <cstring>

#include "game/decimal.h"
#include "game/text_lines.h"

namespace {

constexpr std::string_view FirstWord = "vesk-mirel-pack";

bool fail(PackError& error, int line, std::string message) {
    error.line = line;
    error.message = std::move(message);
    return false;
}

// Printable text: no control bytes (UTF-8 beyond ASCII is let through).
bool isPlainText(std::string_view text) {
    for (const char c : text) {
        // char may be signed: without the cast a UTF-8 byte such as 0xC3 would be negative, fall
        // below 0x20 and be refused.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool readCount(std::string_view text, int32_t& value) {
    int64_t number = 0;
    if (!parseDecimal(text, 3, number)) return false;
    value = static_cast<int32_t>(number);
    return true;
}

// Checks nothing itself: the text must be at most MaxPackTextLength bytes, which readField makes
// sure of, so the terminator lands at index 40 at the latest.
void copyText(std::string_view text, char (&target)[MaxPackTextLength + 1]) {
    std::memcpy(target, text.data(), text.size());
    target[text.size()] = '\0';
}

// One "key value" line after the first.
bool readField(std::string_view key, std::string_view value, int line, PackInfo& info,
               bool (&seen)[4], PackError& error) {
    static constexpr std::string_view Keys[4] = {"name", "author", "version", "stages"};
    int field = 0;
    while (field < 4 && Keys[field] != key) ++field;
    if (field == 4) return fail(error, line, "unknown field '" + std::string(key) + "'");
    if (seen[field]) return fail(error, line, std::string(key) + " is given twice");
    seen[field] = true;
    if (field == 3) {
        if (!readCount(value, info.stages) || info.stages < 1 || info.stages > MaxPackStages) {
            return fail(error, line, "stages must be a number from 1 to 99");
        }
        return true;
    }
    if (value.empty() || value.size() > MaxPackTextLength || !isPlainText(value)) {
        return fail(error, line, std::string(key) + " must be 1 to 40 characters of plain text");
    }
    char(&target)[MaxPackTextLength + 1] =
        field == 0 ? info.name : (field == 1 ? info.author : info.version);
    copyText(value, target);
    return true;
}

}  // namespace

bool readPackFile(std::string_view text, PackInfo& info, PackError& error) {
    // Author and version may be left out and then stay empty through this reset. After a false
    // return, info may be partly filled.
    info = PackInfo{};
    if (text.size() > MaxPackFileBytes) return fail(error, 0, "larger than 4096 bytes");
    bool seen[4] = {};
    int line = 0;
    while (!text.empty()) {
        const std::string_view content = takeLine(text);
        line += 1;
        // Only the first space splits: "name Deep Mine" gives the key "name" and the value "Deep
        // Mine". Without a space the whole line is the key and the value is empty.
        const size_t space = content.find(' ');
        const std::string_view key = content.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : content.substr(space + 1);
        if (line == 1) {
            int32_t version = 0;
            if (key != FirstWord || !readCount(value, version)) {
                return fail(
                    error, 1,
                    "not a pack file: the first line must be '" + std::string(FirstWord) + " 1'");
            }
            if (version != PackFormatVersion) {
                return fail(error, 1,
                            "pack format " + std::string(value) + " is newer than this game's (1)");
            }
            continue;
        }
        if (content.empty() || content[0] == '#') continue;
        if (!readField(key, value, line, info, seen, error)) return false;
    }
    if (line == 0) return fail(error, 0, "the file is empty");
    if (!seen[0]) return fail(error, 0, "no name line");
    if (!seen[3]) return fail(error, 0, "no stages line");
    return true;
}

std::string describe(const PackError& error) {
    if (error.line == 0) return "pack.txt: " + error.message;
    return "pack.txt line " + std::to_string(error.line) + ": " + error.message;
}
