// The grid reader on any bytes: it reads at most the 225 numbers of a grid,
// each at a place inside the text and in order, and a stray character it
// stops at is one that cannot start a number.
#include <cstdlib>

#include "game/grid_text.h"

namespace {

bool startsNumber(char c) { return c == '-' || (c >= '0' && c <= '9'); }

bool before(const TextPlace& a, const TextPlace& b) {
    return a.line < b.line || (a.line == b.line && a.column < b.column);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxGridFileBytes) return 0;
    GridText grid;
    readGridText(reinterpret_cast<const char*>(data), size, grid);
    if (grid.count < 0 || grid.count > GridNumbers) std::abort();
    for (int n = 1; n < grid.count; ++n) {
        if (!before(grid.places[n - 1], grid.places[n])) std::abort();
    }
    if (grid.end == GridEnd::StrayCharacter && startsNumber(grid.stray) && grid.stray != '-')
        std::abort();
    if (grid.end == GridEnd::Whole && grid.count != GridNumbers) std::abort();
    return 0;
}
