// What the end-to-end tests compare the game's window with: the title
// picture as the generator wrote it, seen on a 16-bit screen.
#pragma once

#include <cstdint>
#include <vector>

namespace game_e2e {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

using Picture = std::vector<uint32_t>;  // 0xRRGGBB, row by row, 640 x 480

// The 640 x 480 title picture from its PNG file; empty when unreadable.
Picture titlePicture(const char* pngFile);

// Every pixel of `seen` close to the title's.
bool showsTitle(const Picture& seen, const Picture& title);

}  // namespace game_e2e
