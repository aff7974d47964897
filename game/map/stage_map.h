// The maze of the current stage: 15 x 15 tiles of 32 x 32 pixels over the
// 480 x 480 field, its drawing, and the wall probe.
#pragma once

#include <cstdint>

#include "game/data_files.h"
#include "game/mover.h"
#include "game/stage_naming.h"
#include "game/timing_and_layout.h"

struct StageMap {
    // Column-major: the tile at column c, row r is tiles[c * 15 + r].
    // 0 is floor; anything else is a wall, drawn with block image v for 1..11.
    int32_t tiles[MapTiles * MapTiles];
    // Stage n's maze file at n - 1: "data/stage01.txt" .. "data/stage08.txt", or a
    // pack's (features/packs/stage_set.h); null past the last stage.
    const char* fileNames[MaxStages];
    int blocks[data_files::BlockSheet.cells];  // cells of "data/block.png"
    // The flags of the last wall probe, kept as the map's own record of it;
    // the game itself uses the copy each probe returns.
    WallFlags probeResult;

    // Fills the file names and loads the block sheet.
    void initialise();
    // Replaces every tile by the content of stage file `stageIndex` (from 0).
    void loadMap(int stageIndex);
    // The dark-blue background and the wall tiles.
    void drawMap() const;
    // The WallFlags for the Mover's x, y and speed; also kept in probeResult.
    WallFlags wallProbe(Mover mover);
};
