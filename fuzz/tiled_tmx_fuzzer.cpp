// The Tiled import of TMX maps: readTmxMap (and the XML reader under it) on
// any bytes; what it accepts is written as a JSON map and must read back to
// the same stage.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "tools/tiled/tiled_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StageGrids grids;
    std::string error;
    if (!readTmxMap(std::string_view(reinterpret_cast<const char*>(data), size), grids, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    StageGrids again;
    if (!readTiledMap(tiledMapText(grids), again, error)) std::abort();
    if (std::memcmp(&grids, &again, sizeof grids) != 0) std::abort();
    return 0;
}
