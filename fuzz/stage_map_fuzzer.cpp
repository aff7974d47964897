// The stage map: the input loaded as a stage file, drawn, and probed from
// every tile with the speeds the game uses and a few it does not.
#include <vector>

#include "fuzz/input_file.h"
#include "game/map/stage_map.h"
#include "platform/headless.h"

// A fresh headless platform, as the tests start from.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    headless::reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The block sheet is missing here: every block image is -1.
    static StageMap map = [] {
        StageMap fresh{};
        fresh.initialise();
        return fresh;
    }();
    map.fileNames[0] = fuzz::inputFile(std::vector<uint8_t>(data, data + size));
    map.loadMap(0);
    map.drawMap();
    for (int32_t y = -TileSize; y <= FieldSize; y += TileSize / 2) {
        for (int32_t x = -TileSize; x <= FieldSize; x += TileSize / 2) {
            for (const int32_t speed : {0, 1, 4, TileSize, 3 * TileSize}) {
                Mover mover{};
                mover.x = x;
                mover.y = y;
                mover.speed = speed;
                map.wallProbe(mover);
            }
        }
    }
    return 0;
}
