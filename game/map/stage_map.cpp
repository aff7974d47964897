#include "game/map/stage_map.h"

#include "features/packs/stage_set.h"
#include "game/grid_file.h"
#include "game/load_files.h"
#include "platform/platform.h"

namespace {

// Block image v (1..11) draws a tile of value v.
constexpr int BlockImages = data_files::BlockSheet.cells;

// A cell outside the 15 x 15 map counts as wall and is never looked up.
bool isWall(const int32_t* tiles, int32_t column, int32_t row) {
    if (column < 0 || column >= MapTiles || row < 0 || row >= MapTiles) {
        return true;
    }
    return tiles[column * MapTiles + row] != 0;
}

}  // namespace

void StageMap::initialise() {
    const StageSet& stages = playedStages();
    for (int i = 0; i < MaxPackStages; ++i) {
        fileNames[i] = i < stages.count ? stages.mazeFiles[i] : nullptr;
    }
    loadSheetFile(data_files::BlockSheet, blocks);
}

// The file lists the grid row by row; the tiles keep it column by column.
// A missing or short file leaves the tiles it did not give as floor.
void StageMap::loadMap(int stageIndex) {
    for (int32_t& tile : tiles) {
        tile = 0;
    }
    readGridFile(fileNames[stageIndex], [this](int column, int row, int32_t value) {
        tiles[column * MapTiles + row] = value;
    });
}

// Floor is never drawn over; it shows the dark blue. A wall value outside
// 1..11 has no block image, so such a tile blocks like any wall but is not
// drawn either.
void StageMap::drawMap() const {
    platform::drawBox(0, 0, 640, 480, platform::colourOf(0, 0, 100), 1);
    for (int row = 0; row < MapTiles; ++row) {
        for (int column = 0; column < MapTiles; ++column) {
            const int32_t value = tiles[column * MapTiles + row];
            if (value >= 1 && value < BlockImages) {
                platform::drawImage(column * TileSize, row * TileSize, blocks[value], 1);
            }
        }
    }
}

// Tests only the strip the mover would enter with one step of its speed: the
// column (or row) holding its leading pixel after the step, across the rows
// (or columns) that its pixels 1..31 cover. Divisions truncate toward zero.
WallFlags StageMap::wallProbe(Mover mover) {
    const int32_t x = mover.x;
    const int32_t y = mover.y;
    const int32_t s = mover.speed;

    const int32_t rowA = (y + 1) / TileSize;
    const int32_t rowB = (y + 31) / TileSize;
    const int32_t columnA = (x + 1) / TileSize;
    const int32_t columnB = (x + 31) / TileSize;

    const int32_t leftColumn = (x - s) / TileSize;
    const int32_t rightColumn = (x + s + 31) / TileSize;
    const int32_t upRow = (y - s) / TileSize;
    const int32_t downRow = (y + s + 31) / TileSize;

    WallFlags flags;
    flags.left = isWall(tiles, leftColumn, rowA) || isWall(tiles, leftColumn, rowB) || x - s < 0;
    flags.right = isWall(tiles, rightColumn, rowA) || isWall(tiles, rightColumn, rowB) ||
                  x + s + 32 > FieldSize;
    flags.up = isWall(tiles, columnA, upRow) || isWall(tiles, columnB, upRow) || y - s < 0;
    flags.down = isWall(tiles, columnA, downRow) || isWall(tiles, columnB, downRow) ||
                 y + s + 32 > FieldSize;
    probeResult = flags;
    return flags;
}
