// What a stage's map is held to in either of Tiled's formats (JSON and
// TMX), in the order the readers check it, and the messages both give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "game/timing_and_layout.h"

// The tileset's creature tiles: below VeskTile the floor and the blocks.
constexpr int VeskTile = 12;
constexpr int MirelTile = 13;
constexpr int PickupTile = 14;
// Maps with more layers are refused unread.
constexpr size_t MaxTiledLayers = 64;
constexpr uint32_t GidBits = 0x0fffffffu;  // above: flips and the hexagonal turn

// The map's own fields, as far as they were found.
struct TiledMapHead {
    std::optional<int64_t> width;
    std::optional<int64_t> height;
    bool infinite = false;
    std::optional<size_t> layers;      // none: the map has no list of layers
    std::optional<uint32_t> firstGid;  // the first tileset's, when 1..GidBits
};

// False with the message unless the map is a 15 x 15 finite map with at most
// MaxTiledLayers layers and a tileset. `format` names the format in the
// message for a map without its size ("Tiled JSON", "TMX").
bool checkMapHead(const char* format, const TiledMapHead& head, std::string& error);

// The two tile layers of a stage's map.
enum class StageLayer { Walls, Creatures };
const char* layerName(StageLayer layer);

std::string missingLayerError(StageLayer layer);
std::string encodedLayerError(StageLayer layer);
std::string layerSizeError(StageLayer layer);

// The tile at `number` (file order) of the layer from its GID (none: the
// file holds something else there) into `value`; false with the message
// when it is not a tile that belongs in that layer.
bool placeTile(StageLayer layer, size_t number, std::optional<uint32_t> gid, uint32_t firstGid,
               int32_t& value, std::string& error);
