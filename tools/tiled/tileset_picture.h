// The tileset picture of the exported maps, drawn from the game's own
// pictures in data/: tile 0 the floor, 1..11 the blocks, then a vesk, a
// mirel and a pickup, along the top row of a 640 x 480 picture.
#pragma once

#include <string>

// Draws it on the headless backend and saves it as a PNG at `path`.
bool writeTilesetPicture(const std::string& path);
