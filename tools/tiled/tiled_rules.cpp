/*
 * Judges a map's size, layer count and first GID, turns single GIDs into stage values, and words
 * the refusals. A reader first fills a TiledMapHead for checkMapHead and then hands over its cells
 * one by one to placeTile, so JSON and TMX maps meet the same limits and messages. Nothing is kept
 * between calls.
 */
#include "tools/tiled/tiled_rules.h"

namespace {

// Appended in steps: GCC 12 warns falsely of overlapping copies in
// `"(" + std::to_string(...)`.
std::string tileText(size_t number) {
    std::string text = "(";
    // Column first, then row, both counted from 0: number 17 gives (2,1).
    text += std::to_string(number % MapTiles);
    text += ',';
    text += std::to_string(number / MapTiles);
    text += ')';
    return text;
}

std::string layerText(StageLayer layer) { return std::string("layer '") + layerName(layer) + "'"; }

}  // namespace

bool checkMapHead(const char* format, const TiledMapHead& head, std::string& error) {
    if (!head.width || !head.height) {
        error = std::string("not a ") + format + " map: no width and height";
        return false;
    }
    // Tested before the size, so that an infinite map is named as such whatever width and height
    // it carries.
    if (head.infinite) {
        error = "an infinite map; a stage is a fixed map of 15 x 15 tiles";
        return false;
    }
    if (*head.width != MapTiles || *head.height != MapTiles) {
        error = "the map is " + std::to_string(*head.width) + " x " + std::to_string(*head.height) +
                " tiles; a stage is 15 x 15";
        return false;
    }
    if (!head.layers) {
        error = "the map has no layers";
        return false;
    }
    if (*head.layers > MaxTiledLayers) {
        error = "the map has " + std::to_string(*head.layers) + " layers; at most 64 are read";
        return false;
    }
    if (!head.firstGid) {
        error = "the map has no tileset with a first GID";
        return false;
    }
    return true;
}

const char* layerName(StageLayer layer) {
    return layer == StageLayer::Walls ? "walls" : "creatures";
}

std::string missingLayerError(StageLayer layer) {
    return std::string("no tile layer named '") + layerName(layer) + "'";
}

std::string encodedLayerError(StageLayer layer) {
    return layerText(layer) + " is encoded; save the map with the tile layer format CSV";
}

std::string layerSizeError(StageLayer layer) {
    return layerText(layer) + " does not hold 225 tiles";
}

bool placeTile(StageLayer layer, size_t number, std::optional<uint32_t> gid, uint32_t firstGid,
               int32_t& value, std::string& error) {
    if (!gid) {
        error = layerText(layer) + " tile " + tileText(number) + " is not a tile number";
        return false;
    }
    const uint32_t bits = *gid & GidBits;
    // Subtracting in 64 signed bits lets a GID below firstGid turn negative instead of wrapping to
    // a large tile number. With firstGid 1, GID 14 gives tile 13; with firstGid 5, GID 3 gives -2
    // and is refused.
    const int64_t tile = bits == 0 ? 0 : static_cast<int64_t>(bits) - firstGid;
    const bool walls = layer == StageLayer::Walls;
    const bool wallTile = tile >= 0 && tile < VeskTile;
    const bool creature = tile >= VeskTile && tile <= PickupTile;
    if (walls && wallTile) {
        value = static_cast<int32_t>(tile);
        return true;
    }
    if (!walls && (creature || tile == 0)) {
        // Tiles 12, 13 and 14 become 1, 2 and 3. An empty cell and the floor tile both give 0.
        value = tile == 0 ? 0 : static_cast<int32_t>(tile - VeskTile + 1);
        return true;
    }
    // By now the tile is either foreign to the stage or one that belongs in the other layer, and
    // the message tells which.
    error = layerText(layer) + " tile " + tileText(number) + " holds " +
            (tile < 0 || tile > PickupTile ? "a tile that is not one of the stage's"
             : walls                       ? "a creature or pickup"
                                           : "a wall");
    return false;
}
