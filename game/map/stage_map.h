// The maze of the current stage: 15 x 15 tiles of 32 x 32 pixels over the
// 480 x 480 field, its drawing, and the wall probe.
#pragma once

#include <cstdint>

#include "game/mover.h"

constexpr int TileSize = 32;
constexpr int MapTiles = 15;
constexpr int FieldSize = TileSize * MapTiles;  // 480

struct StageMap {
    // Column-major: the tile at column c, row r is tiles[c * 15 + r].
    // 0 is floor; anything else is a wall, drawn with block image v for 1..11.
    int32_t tiles[MapTiles * MapTiles];
    const char* fileNames[8];  // "data/stage01.txt" .. "data/stage08.txt"
    int blocks[12];            // cells of "data/block.png"
    WallFlags probeResult;

    // Fills the file names and loads the block sheet.
    void initialise();
    // Replaces every tile by the content of stage file `stageIndex` (0..7).
    void loadMap(int stageIndex);
    // The dark-blue background and the wall tiles.
    void drawMap() const;
    // The WallFlags for the Mover's x, y and speed; also kept in probeResult.
    WallFlags wallProbe(Mover mover);
};
