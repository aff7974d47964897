/*
 * Turns a grid file's bytes into numbers with a cursor that moves its offset, line and column
 * together. The reader alternates between skipping separators and taking one number until the grid
 * is full, the text ends or a character fits no number, and records which of these happened and
 * where.
 */
#include "game/grid_text.h"

namespace {

// 2^31 is the magnitude of INT32_MIN and one more than INT32_MAX.
constexpr int64_t Limit = int64_t{1} << 31;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSkipped(char c) { return c == ' ' || c == '\r' || c == '\n'; }

struct Cursor {
    const char* bytes;
    size_t size;
    size_t at;
    TextPlace place;

    bool atEnd() const { return at == size; }
    void advance() {
        if (bytes[at] == '\n') {
            place.line += 1;
            place.column = 1;
        } else {
            place.column += 1;
        }
        at += 1;
    }
    void skipSeparators() {
        while (!atEnd() && isSkipped(bytes[at])) advance();
    }
};

// One number at the cursor (separators already skipped); false when the
// character there cannot start one, which is left unread.
bool readNumber(Cursor& cursor, int32_t& value) {
    size_t digitsAt = cursor.at;
    const bool negative = cursor.bytes[digitsAt] == '-';
    if (negative) ++digitsAt;
    // Tested before the cursor moves, so a minus with no digit after it is reported at the minus
    // itself.
    if (digitsAt == cursor.size || !isDigit(cursor.bytes[digitsAt])) return false;
    if (negative) cursor.advance();
    int64_t magnitude = 0;
    while (!cursor.atEnd() && isDigit(cursor.bytes[cursor.at])) {
        const int64_t grown = magnitude * 10 + (cursor.bytes[cursor.at] - '0');
        // Capping at every digit keeps the next product small enough for 64 bits, however long the
        // run of digits.
        magnitude = grown < Limit ? grown : Limit;
        cursor.advance();
    }
    // 2147483648 becomes 2147483647, while -2147483648 fits and stays as it is.
    const int64_t signedValue = negative ? -magnitude : (magnitude < Limit ? magnitude : Limit - 1);
    value = static_cast<int32_t>(signedValue);
    return true;
}

}  // namespace

void readGridText(const char* bytes, size_t size, GridText& grid) {
    Cursor cursor{bytes, size, 0, TextPlace{1, 1}};
    grid.count = 0;
    grid.stray = 0;
    while (grid.count < GridNumbers) {
        // Separators may be absent: 12-3 reads as 12 and then -3.
        cursor.skipSeparators();
        if (cursor.atEnd()) {
            grid.end = GridEnd::EndsEarly;
            grid.endPlace = cursor.place;
            return;
        }
        grid.places[grid.count] = cursor.place;
        if (!readNumber(cursor, grid.values[grid.count])) {
            grid.end = GridEnd::StrayCharacter;
            grid.endPlace = cursor.place;
            grid.stray = bytes[cursor.at];
            return;
        }
        grid.count += 1;
    }
    cursor.skipSeparators();
    grid.end = cursor.atEnd() ? GridEnd::Whole : GridEnd::TextAfter;
    grid.endPlace = cursor.place;
    if (!cursor.atEnd()) grid.stray = bytes[cursor.at];
}
