/*
 * Converts a stage between its two number grids and the JSON form of a Tiled map, and lays a
 * single grid out as text. Writing turns each grid value into a tile and then a GID. Reading
 * parses the text, gathers size, layer count and first GID for checkMapHead, then fills the maze
 * and after it the creatures through placeTile. The JSON helpers return references into the parsed
 * map, which must outlive them. A failed read puts its message in the error string and may already
 * have changed part of the grids.
 */
#include "tools/tiled/tiled_map.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "tools/tiled/tiled_rules.h"

namespace {

using Json = nlohmann::ordered_json;

// GID 0 is an empty cell in Tiled, so tile n of the tileset is written as n + 1.
constexpr int FirstGid = 1;

Json tileLayer(int id, const char* name, const Json& data) {
    return Json{{"data", data},    {"height", MapTiles}, {"id", id},
                {"name", name},    {"opacity", 1},       {"type", "tilelayer"},
                {"visible", true}, {"width", MapTiles},  {"x", 0},
                {"y", 0}};
}

// The reverse of placeTile's creature layer: 1, 2 and 3 become tiles 12, 13 and 14. Other values
// come out as 0, which is written as an empty cell.
int32_t creatureTile(int32_t value) {
    if (value == 1) return VeskTile;
    if (value == 2) return MirelTile;
    return value == 3 ? PickupTile : 0;
}

// The member, or null when the object has none (operator[] of a const
// object must not be given a missing key).
const Json& field(const Json& object, const char* key) {
    // Static because a reference to it is returned and must stay valid after the call. To the
    // callers a missing member looks like a JSON null.
    static const Json none;
    if (!object.is_object()) return none;
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

// The first match wins, and only direct entries of the list are looked at, so a layer inside a
// group is not found. The pointer leads into the caller's JSON.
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
bool readLayer(const Json& layers, StageLayer which, uint32_t firstGid,
               int32_t (&values)[GridNumbers], std::string& error) {
    const Json* layer = findLayer(layers, layerName(which));
    if (layer == nullptr) {
        error = missingLayerError(which);
        return false;
    }
    const Json& encoding = field(*layer, "encoding");
    // No encoding, or csv, passes; another one, such as base64, gets the message that asks for CSV
    // before the data is looked at.
    if (!encoding.is_null() && !(encoding.is_string() && encoding == "csv")) {
        error = encodedLayerError(which);
        return false;
    }
    const Json& data = field(*layer, "data");
    // The exact count is settled first because data[number] on a const array does no bounds check.
    if (!data.is_array() || data.size() != GridNumbers) {
        error = layerSizeError(which);
        return false;
    }
    for (size_t number = 0; number < GridNumbers; ++number) {
        const Json& tile = data[number];
        // Stays empty for a negative number, a fraction, a string or a number above 32 bits;
        // placeTile turns that into the message with the tile's place.
        std::optional<uint32_t> gid;
        if (tile.is_number_unsigned() && tile.get<uint64_t>() <= UINT32_MAX) {
            gid = tile.get<uint32_t>();
        }
        if (!placeTile(which, number, gid, firstGid, values[number], error)) return false;
    }
    return true;
}

// A member that is an integer within int64_t's range.
std::optional<int64_t> integerField(const Json& object, const char* key) {
    const Json& value = field(object, key);
    if (!value.is_number_integer()) return std::nullopt;
    // The JSON library counts unsigned numbers as integers too, and converting one above INT64_MAX
    // would not keep its value.
    if (value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX) return std::nullopt;
    return value.get<int64_t>();
}

}  // namespace

std::string tiledMapText(const StageGrids& grids) {
    Json walls = Json::array();
    Json creatures = Json::array();
    for (int number = 0; number < GridNumbers; ++number) {
        const int32_t wall = grids.maze[number];
        // Wall 11 becomes GID 12. The floor is written as an empty cell rather than as GID 1;
        // reading takes either as 0.
        walls.push_back(wall == 0 ? 0 : FirstGid + wall);
        const int32_t tile = creatureTile(grids.creatures[number]);
        creatures.push_back(tile == 0 ? 0 : FirstGid + tile);
    }
    const Json tileset{
        {"columns", TilesetColumns}, {"firstgid", FirstGid}, {"image", TilesetPicture},
        {"imageheight", 480},        {"imagewidth", 640},    {"margin", 0},
        {"name", "vesk-mirel"},      {"spacing", 0},         {"tilecount", TilesetTiles},
        {"tileheight", TileSize},    {"tilewidth", TileSize}};
    // The JSON type used here keeps members in the order given. The next layer id is 3 because the
    // two layers take 1 and 2.
    const Json map{
        {"compressionlevel", -1},
        {"height", MapTiles},
        {"infinite", false},
        {"layers", Json::array({tileLayer(1, layerName(StageLayer::Walls), walls),
                                tileLayer(2, layerName(StageLayer::Creatures), creatures)})},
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
    // The last argument turns exceptions off, so broken text gives a discarded value to test for
    // instead of a throw.
    const Json map = Json::parse(text.begin(), text.end(), nullptr, false);
    if (map.is_discarded() || !map.is_object()) {
        error = "not a Tiled JSON map";
        return false;
    }
    TiledMapHead head;
    head.width = integerField(map, "width");
    head.height = integerField(map, "height");
    const Json& infinite = field(map, "infinite");
    head.infinite = infinite.is_boolean() && infinite.get<bool>();
    const Json& layers = field(map, "layers");
    if (layers.is_array()) head.layers = layers.size();
    const Json& tilesets = field(map, "tilesets");
    // Only the first tileset counts. For an empty or missing list field() gives null, and firstGid
    // then stays unset.
    const Json& first = tilesets.is_array() && !tilesets.empty() ? field(tilesets[0], "firstgid")
                                                                 : field(tilesets, "firstgid");
    if (first.is_number_unsigned() && first.get<uint64_t>() != 0 &&
        first.get<uint64_t>() <= GidBits) {
        head.firstGid = first.get<uint32_t>();
    }
    // The order matters: checkMapHead returns true only with firstGid set, which is what makes the
    // two dereferences after it valid.
    return checkMapHead("Tiled JSON", head, error) &&
           readLayer(layers, StageLayer::Walls, *head.firstGid, grids.maze, error) &&
           readLayer(layers, StageLayer::Creatures, *head.firstGid, grids.creatures, error);
}

std::string gridFileText(const int32_t (&values)[GridNumbers]) {
    std::string text;
    for (int number = 0; number < GridNumbers; ++number) {
        // Room for every int32_t: at most eleven characters and the closing zero.
        char cell[16];
        std::snprintf(cell, sizeof cell, "%2d", values[number]);
        text += cell;
        // Columns run from 0 to 14, so the fifteenth number of a row is followed by the line end
        // instead of a space.
        text += number % MapTiles == MapTiles - 1 ? "\n" : " ";
    }
    return text;
}
