// Writes every picture of the game into the data folder, and the program
// icon into its own folder.
#pragma once

#include <string>

#include "tools/datagen/art_book.h"

bool writePictures(const ArtBook& art, const std::string& dataDir);
bool writeProgramIcon(const ArtBook& art, const std::string& iconDir);
