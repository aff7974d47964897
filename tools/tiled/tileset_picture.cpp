/*
 * Draws one tile for each tile number side by side on the headless backend and saves the screen as
 * the tileset picture. The library is started first and ended after the screenshot is taken; if it
 * does not start, nothing is drawn or saved. The result is that of the screenshot.
 */
#include "tools/tiled/tileset_picture.h"

#include "game/data_files.h"
#include "game/load_files.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/tiled/tiled_map.h"

bool writeTilesetPicture(const std::string& path) {
    headless::reset();
    if (platform::startLibrary() != 0) return false;
    platform::setTransparentColour(255, 0, 255);
    platform::drawToBackBuffer();
    platform::clearScreen();
    int blocks[data_files::BlockSheet.cells];
    int vesks[data_files::VeskSheet.cells];
    int mirels[data_files::MirelSheet.cells];
    loadSheetFile(data_files::BlockSheet, blocks);
    loadSheetFile(data_files::VeskSheet, vesks);
    loadSheetFile(data_files::MirelSheet, mirels);
    const int pickup = platform::loadImage(data_files::PickupPicture);
    // The floor's dark blue behind every tile, as the maze is drawn.
    platform::drawBox(0, 0, TileSize * (PickupTile + 1), TileSize, platform::colourOf(0, 0, 100),
                      1);
    // The x position is the tile number times TileSize, so the picture must follow the numbering
    // in tiled_rules.h. Tile 0 stays bare background.
    for (int block = 1; block < VeskTile; ++block) {
        platform::drawImage(block * TileSize, 0, blocks[block], 1);
    }
    platform::drawImage(VeskTile * TileSize, 0, vesks[0], 1);
    platform::drawImage(MirelTile * TileSize, 0, mirels[0], 1);
    platform::drawImage(PickupTile * TileSize, 0, pickup, 1);
    const bool saved = headless::saveScreenshot(path.c_str());
    platform::endLibrary();
    return saved;
}
