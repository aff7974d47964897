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

// The browser page's icons, the player's figure scaled by whole steps: the
// page's own icon (the program icon), the web app manifest's icons and the
// one for home screens that read no manifest. A maskable icon or a home
// screen icon is opaque, its figure inside the middle the system keeps
// when it cuts the icon to its own shape.
struct WebIcon {
    const char* name;
    int side;
    int scale;
    bool opaque;
};
constexpr WebIcon WebIcons[] = {
    {"icon.png", 32, 2, false},
    {"icon-192.png", 192, 12, false},
    {"icon-512.png", 512, 32, false},
    {"icon-maskable-512.png", 512, 18, true},
    {"apple-touch-icon.png", 180, 10, true},
};
bool writeWebIcons(const ArtBook& art, const std::string& iconDir);
