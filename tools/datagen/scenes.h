// The two full-screen pictures: the title and the ending.
#pragma once

#include "tools/datagen/art_book.h"

Image titleScreen(const ArtBook& art);
// Its picture lies within x 0..479; the panel covers the rest.
Image endingScreen(const ArtBook& art);
