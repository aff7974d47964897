// The generator's pictures as people write them: text pixel maps, one
// character per pixel, coloured through a named palette.
//
//   palette game             a palette: one character, a name, red green blue
//     k  ink  0 0 0
//   end
//   map vesk_down 16x16 mirror step=k
//   ...rows...               `mirror`: each row is the left half, the right
//   end                      half is its mirror image
//   map bricks_moss like bricks g=m l=G    a copy with colours swapped
//
// In a map, '1' is a pixel of the `step` colour shown only in the first
// walking frame and '2' one shown only in the second; mirroring swaps them,
// so the right foot steps when the left one rests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/datagen/image.h"

struct PixelMap {
    int width = 0;
    int height = 0;
    char stepColour = '.';
    std::vector<std::string> rows;
};

struct ArtBook {
    std::map<char, Rgb> palette;
    std::map<std::string, Rgb> colourByName;
    std::map<std::string, PixelMap> maps;

    // Reads one art file into the book; false (with a message on stderr)
    // when the file is missing or malformed.
    bool read(const std::string& path);
    // The named map as a picture, in walking frame 0 or 1. Stops the
    // generator with a message when the map does not exist.
    Image picture(const std::string& name, int frame = 0) const;
    Rgb colour(const std::string& name) const;
};
