#include "tools/tiled/tiled_map.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

constexpr uint32_t GidBits = 0x0fffffffu;  // above: flips and the hexagonal turn
constexpr int FirstGid = 1;

Json tileLayer(int id, const char* name, const Json& data) {
    return Json{{"data", data},    {"height", MapTiles}, {"id", id},
                {"name", name},    {"opacity", 1},       {"type", "tilelayer"},
                {"visible", true}, {"width", MapTiles},  {"x", 0},
                {"y", 0}};
}

int32_t creatureTile(int32_t value) {
    if (value == 1) return VeskTile;
    if (value == 2) return MirelTile;
    return value == 3 ? PickupTile : 0;
}

// Appended in steps: GCC 12 warns falsely of overlapping copies in
// `"(" + std::to_string(...)`.
std::string tileText(size_t number) {
    std::string text = "(";
    text += std::to_string(number % MapTiles);
    text += ',';
    text += std::to_string(number / MapTiles);
    text += ')';
    return text;
}

// The member, or null when the object has none (operator[] of a const
// object must not be given a missing key).
const Json& field(const Json& object, const char* key) {
    static const Json none;
    if (!object.is_object()) return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

const Json* findLayer(const Json& layers, const char* name) {
    for (const Json& layer : layers) {
        const Json& type = field(layer, "type");
        const Json& layerName = field(layer, "name");
        if (type.is_string() && type == "tilelayer" && layerName.is_string() && layerName == name) {
            return &layer;
        }
    }
    return nullptr;
}

// The layer's tiles as stage values: walls 0..11, creatures 0..3.
bool readLayer(const Json& layers, const char* name, uint32_t firstGid, bool walls,
               int32_t (&values)[GridNumbers], std::string& error) {
    const Json* layer = findLayer(layers, name);
    if (layer == nullptr) {
        error = std::string("no tile layer named '") + name + "'";
        return false;
    }
    const Json& encoding = field(*layer, "encoding");
    if (!encoding.is_null() && !(encoding.is_string() && encoding == "csv")) {
        error = std::string("layer '") + name +
                "' is encoded; save the map with the tile layer format CSV";
        return false;
    }
    const Json& data = field(*layer, "data");
    if (!data.is_array() || data.size() != GridNumbers) {
        error = std::string("layer '") + name + "' does not hold 225 tiles";
        return false;
    }
    for (size_t number = 0; number < GridNumbers; ++number) {
        if (!data[number].is_number_unsigned() || data[number].get<uint64_t>() > UINT32_MAX) {
            error = std::string("layer '") + name + "' tile " + tileText(number) +
                    " is not a tile number";
            return false;
        }
        const uint32_t gid = data[number].get<uint32_t>() & GidBits;
        const int64_t tile = gid == 0 ? 0 : static_cast<int64_t>(gid) - firstGid;
        const bool wallTile = tile >= 0 && tile < VeskTile;
        const bool creature = tile >= VeskTile && tile <= PickupTile;
        if (walls && wallTile) {
            values[number] = static_cast<int32_t>(tile);
        } else if (!walls && (creature || tile == 0)) {
            values[number] = tile == 0 ? 0 : static_cast<int32_t>(tile - VeskTile + 1);
        } else {
            error = std::string("layer '") + name + "' tile " + tileText(number) + " holds " +
                    (tile < 0 || tile > PickupTile ? "a tile that is not one of the stage's"
                     : walls                       ? "a creature or pickup"
                                                   : "a wall");
            return false;
        }
    }
    return true;
}

}  // namespace

std::string tiledMapText(const StageGrids& grids) {
    Json walls = Json::array();
    Json creatures = Json::array();
    for (int number = 0; number < GridNumbers; ++number) {
        const int32_t wall = grids.maze[number];
        walls.push_back(wall == 0 ? 0 : FirstGid + wall);
        const int32_t tile = creatureTile(grids.creatures[number]);
        creatures.push_back(tile == 0 ? 0 : FirstGid + tile);
    }
    const Json tileset{
        {"columns", TilesetColumns}, {"firstgid", FirstGid}, {"image", TilesetPicture},
        {"imageheight", 480},        {"imagewidth", 640},    {"margin", 0},
        {"name", "vesk-mirel"},      {"spacing", 0},         {"tilecount", TilesetTiles},
        {"tileheight", TileSize},    {"tilewidth", TileSize}};
    const Json map{{"compressionlevel", -1},
                   {"height", MapTiles},
                   {"infinite", false},
                   {"layers", Json::array({tileLayer(1, "walls", walls),
                                           tileLayer(2, "creatures", creatures)})},
                   {"nextlayerid", 3},
                   {"nextobjectid", 1},
                   {"orientation", "orthogonal"},
                   {"renderorder", "right-down"},
                   {"tiledversion", "1.9.2"},
                   {"tileheight", TileSize},
                   {"tilesets", Json::array({tileset})},
                   {"tilewidth", TileSize},
                   {"type", "map"},
                   {"version", "1.9"},
                   {"width", MapTiles}};
    return map.dump(1) + "\n";
}

bool readTiledMap(std::string_view text, StageGrids& grids, std::string& error) {
    if (text.size() > MaxTiledFileBytes) {
        error = "larger than 4 MB";
        return false;
    }
    const Json map = Json::parse(text.begin(), text.end(), nullptr, false);
    if (map.is_discarded() || !map.is_object()) {
        error = "not a Tiled JSON map";
        return false;
    }
    const Json& width = field(map, "width");
    const Json& height = field(map, "height");
    if (!width.is_number_integer() || !height.is_number_integer()) {
        error = "not a Tiled JSON map: no width and height";
        return false;
    }
    const Json& infinite = field(map, "infinite");
    if (infinite.is_boolean() && infinite.get<bool>()) {
        error = "an infinite map; a stage is a fixed map of 15 x 15 tiles";
        return false;
    }
    if (width.get<int64_t>() != MapTiles || height.get<int64_t>() != MapTiles) {
        error = "the map is " + width.dump() + " x " + height.dump() + " tiles; a stage is 15 x 15";
        return false;
    }
    const Json& layers = field(map, "layers");
    if (!layers.is_array()) {
        error = "the map has no layers";
        return false;
    }
    if (layers.size() > MaxTiledLayers) {
        error = "the map has " + std::to_string(layers.size()) + " layers; at most 64 are read";
        return false;
    }
    const Json& tilesets = field(map, "tilesets");
    const Json& first = tilesets.is_array() && !tilesets.empty() ? field(tilesets[0], "firstgid")
                                                                 : field(tilesets, "firstgid");
    if (!first.is_number_unsigned() || first.get<uint64_t>() == 0 ||
        first.get<uint64_t>() > GidBits) {
        error = "the map has no tileset with a first GID";
        return false;
    }
    const uint32_t firstGid = first.get<uint32_t>();
    return readLayer(layers, "walls", firstGid, true, grids.maze, error) &&
           readLayer(layers, "creatures", firstGid, false, grids.creatures, error);
}

std::string gridFileText(const int32_t (&values)[GridNumbers]) {
    std::string text;
    for (int number = 0; number < GridNumbers; ++number) {
        char cell[16];
        std::snprintf(cell, sizeof cell, "%2d", values[number]);
        text += cell;
        text += number % MapTiles == MapTiles - 1 ? "\n" : " ";
    }
    return text;
}
