// A stage as a Tiled JSON map and back, and read from Tiled's own format
// (TMX): a tile layer "walls" (the maze) and a tile layer "creatures"
// (vesks, mirels and pickups) over one tileset, whose tile 0 is the floor,
// 1..11 the block pictures, 12 a vesk, 13 a mirel and 14 a pickup. The game
// itself never reads either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/grid_text.h"
#include "tools/tiled/tiled_rules.h"

// The grid's 225 values in file order, row by row from the top.
struct StageGrids {
    int32_t maze[GridNumbers];
    int32_t creatures[GridNumbers];
};

constexpr const char* TiledJsonExtension = ".tmj";
constexpr const char* TmxExtension = ".tmx";
constexpr const char* TilesetPicture = "vesk_mirel_tiles.png";
constexpr int TilesetColumns = 20;  // the picture is the 640 x 480 screen
constexpr int TilesetTiles = 300;
// Larger files are refused unread.
constexpr size_t MaxTiledFileBytes = 4u << 20;

// The map of a sound stage (values in range), as Tiled writes one.
std::string tiledMapText(const StageGrids& grids);

// False with one line saying what is wrong unless `text` is a 15 x 15 map
// with both layers. Flip and rotation bits are masked; the tileset's first
// GID may be any.
bool readTiledMap(std::string_view text, StageGrids& grids, std::string& error);

// The same for a TMX map, its layers' data as CSV (Tiled's "tile layer
// format"), with the same refusals and messages.
bool readTmxMap(std::string_view text, StageGrids& grids, std::string& error);

// A grid file laid out as the shipped ones: each number right-aligned in two
// places, one space between, a line per row.
std::string gridFileText(const int32_t (&values)[GridNumbers]);
