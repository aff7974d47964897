// Writes every picture of the game into the data folder, and the program
// icon and the desktop's icons into their own folder.
#pragma once

#include <string>

#include "tools/datagen/art_book.h"

bool writePictures(const ArtBook& art, const std::string& dataDir);
bool writeProgramIcon(const ArtBook& art, const std::string& iconDir);

// The desktop's icons, in the sizes of its icon theme: the player's figure
// scaled by whole steps, no blur.
constexpr int DesktopIconSides[] = {16, 32, 48, 64, 128, 256};
constexpr const char* DesktopIconName = "io.github.veskmirel.VeskMirel";
// Writes hicolor/NxN/apps/<DesktopIconName>.png under `iconDir` for every
// side, laid out as the icon theme is installed.
bool writeDesktopIcons(const ArtBook& art, const std::string& iconDir);
