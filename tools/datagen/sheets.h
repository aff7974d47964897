// The sprite sheets: strips of 32 x 32 cells drawn from the 16 x 16 pixel
// maps at twice their size.
#pragma once

#include <string>
#include <vector>

#include "tools/datagen/art_book.h"

constexpr int Cell = 32;

// Eight cells of a walking figure from its maps <figure>_up, _down and
// _right: up 0-1, down 2-3, right 4-5, left 6-7 (the right view mirrored),
// the two walking frames of each direction side by side.
Image walkingSheet(const ArtBook& art, const std::string& figure);
// A vesk and a mirel melting into each other: the left half of the one
// joined to the right half of the other, with the walking sheets' layout;
// sparks swirl round them from frame to frame.
Image fusingPairSheet(const ArtBook& art);
// The named maps side by side, one cell each, over the colour key.
Image cellStrip(const ArtBook& art, const std::vector<std::string>& maps);
// Cell 0 is the bare floor, never shown; cells 1-11 are the walls.
Image blockSheet(const ArtBook& art);
