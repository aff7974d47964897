// A stage from a TMX map: the map's size, the first tileset's first GID and
// the two tile layers among the map's own children (not inside groups, as
// for a JSON map), each layer's data as CSV. Everything else is passed over.
#include <algorithm>
#include <optional>
#include <string>

#include "tools/tiled/tiled_map.h"
#include "tools/tiled/tiled_rules.h"
#include "tools/tiled/xml_reader.h"

namespace {

// A tile layer as the map gives it.
struct TmxLayer {
    // Once set, a later layer of the same name is passed over.
    bool found = false;
    // Tells a layer with encoded data, refused as such, from one with no data at all, refused for
    // its tile count.
    bool hasData = false;
    bool csv = false;   // <data encoding="csv">
    // Gathered piece by piece, since a comment inside the data splits it into several Text tokens.
    std::string tiles;  // the data's text
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Decimal digits only (at most `digits` of them), up to `most`.
std::optional<uint64_t> unsignedNumber(std::string_view text, size_t digits, uint64_t most) {
    // The length limit comes before the loop because it keeps the sum from overflowing: the
    // callers allow at most 18 digits, which fit easily in 64 bits.
    if (text.empty() || text.size() > digits) return std::nullopt;
    uint64_t number = 0;
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        number = number * 10 + static_cast<uint64_t>(c - '0');
    }
    if (number > most) return std::nullopt;
    return number;
}

// Takes one leading minus sign and leaves the rest to unsignedNumber, so "-15" gives -15 while
// "-", "+15" and "15.0" give nothing. With at most 18 digits the size fits in int64_t and can be
// negated.
std::optional<int64_t> integerAttribute(const XmlReader& xml, const char* name) {
    std::string_view text;
    if (!xml.attribute(name, text)) return std::nullopt;
    const bool negative = !text.empty() && text[0] == '-';
    const std::optional<uint64_t> size =
        unsignedNumber(text.substr(negative ? 1 : 0), 18, UINT64_MAX);
    if (!size) return std::nullopt;
    return negative ? -static_cast<int64_t>(*size) : static_cast<int64_t>(*size);
}

// The kinds of element that count towards MaxTiledLayers, whether or not the stage uses them.
bool isLayer(std::string_view element) {
    return element == "layer" || element == "objectgroup" || element == "imagelayer" ||
           element == "group";
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Checks presence, encoding and count in that order, then cuts the numbers off the front of the
// text one at a time. When a tile is refused, the values before it have already been written.
bool readCsvLayer(StageLayer which, const TmxLayer& layer, uint32_t firstGid,
                  int32_t (&values)[GridNumbers], std::string& error) {
    if (!layer.found) {
        error = missingLayerError(which);
        return false;
    }
    if (layer.hasData && !layer.csv) {
        error = encodedLayerError(which);
        return false;
    }
    std::string_view rest = trimmed(layer.tiles);
    // One more than the commas, so a trailing comma makes 226 and is refused. Empty text is set
    // apart because it would otherwise count as one number.
    const size_t count =
        rest.empty() ? 0 : 1 + static_cast<size_t>(std::count(rest.begin(), rest.end(), ','));
    if (count != GridNumbers) {
        error = layerSizeError(which);
        return false;
    }
    for (size_t number = 0; number < GridNumbers; ++number) {
        const size_t comma = rest.find(',');
        // Trimming each piece lets the line breaks between rows pass. Ten digits are enough for
        // the largest 32-bit number, 4294967295; the flip bits are still in it and are masked in
        // placeTile.
        const std::optional<uint64_t> tile =
            unsignedNumber(trimmed(rest.substr(0, comma)), 10, UINT32_MAX);
        const std::optional<uint32_t> gid =
            tile ? std::optional<uint32_t>(static_cast<uint32_t>(*tile)) : std::nullopt;
        if (!placeTile(which, number, gid, firstGid, values[number], error)) return false;
        // The last number has no comma after it, so the whole rest is dropped.
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }
    return true;
}

}  // namespace

bool readTmxMap(std::string_view text, StageGrids& grids, std::string& error) {
    if (text.size() > MaxTiledFileBytes) {
        error = "larger than 4 MB";
        return false;
    }
    XmlReader xml(text);
    TiledMapHead head;
    // Set at once, unlike for JSON, because layers are counted as they go by; a map without layers
    // is then refused for its missing walls layer.
    head.layers = 0;
    bool tilesetSeen = false;
    TmxLayer walls;
    TmxLayer creatures;
    TmxLayer* layer = nullptr;  // the stage layer being read, while inside it
    bool inData = false;
    // Read to the end even after both layers are complete, so a fault further down still refuses
    // the map, and the head is judged only afterwards.
    for (XmlReader::Token token = xml.next(); token != XmlReader::Token::End; token = xml.next()) {
        if (token == XmlReader::Token::Fault) {
            error = "not a TMX map: " + xml.fault();
            return false;
        }
        const int depth = xml.depth();
        const bool opened = token == XmlReader::Token::Open;
        if (opened && depth == 1) {
            if (xml.name() != "map") {
                error = "not a TMX map: the root element is not <map>";
                return false;
            }
            head.width = integerAttribute(xml, "width");
            head.height = integerAttribute(xml, "height");
            std::string_view infinite;
            head.infinite = xml.attribute("infinite", infinite) && infinite == "1";
        } else if (opened && depth == 2) {
            if (isLayer(xml.name())) ++*head.layers;
            std::string_view value;
            if (xml.name() == "tileset" && !tilesetSeen) {
                // Set even when firstgid turns out unusable, so a later tileset cannot stand in
                // for the first.
                tilesetSeen = true;
                const std::optional<uint64_t> first = xml.attribute("firstgid", value)
                                                          ? unsignedNumber(value, 10, GidBits)
                                                          : std::nullopt;
                if (first && *first != 0) head.firstGid = static_cast<uint32_t>(*first);
            }
            if (xml.name() == "layer" && xml.attribute("name", value)) {
                // Here `layer` is still null, because the close of the previous child at depth 2
                // cleared it. It is set only for the first layer with either name, so the contents
                // of others are ignored.
                if (value == layerName(StageLayer::Walls) && !walls.found) layer = &walls;
                if (value == layerName(StageLayer::Creatures) && !creatures.found) {
                    layer = &creatures;
                }
                if (layer != nullptr) layer->found = true;
            }
        } else if (opened && depth == 3 && layer != nullptr && !layer->hasData &&
                   xml.name() == "data") {
            std::string_view encoding;
            // Also makes a second data element in the same layer pass unread.
            layer->hasData = true;
            layer->csv = xml.attribute("encoding", encoding) && encoding == "csv";
            inData = true;
        } else if (token == XmlReader::Token::Text && inData && depth == 3 && layer->csv) {
            // The depth test keeps out text inside children of the data element, which stands at
            // depth 4.
            layer->tiles += xml.text();
        } else if (token == XmlReader::Token::Close && depth == 3) {
            // Comes before the layer's own close at depth 2, so `layer` is not null while inData
            // is true.
            inData = false;
        } else if (token == XmlReader::Token::Close && depth == 2) {
            layer = nullptr;
        }
    }
    // checkMapHead must come first, as it vouches for firstGid before it is dereferenced. Walls
    // are read before creatures, so with both at fault the message is about the walls.
    return checkMapHead("TMX", head, error) &&
           readCsvLayer(StageLayer::Walls, walls, *head.firstGid, grids.maze, error) &&
           readCsvLayer(StageLayer::Creatures, creatures, *head.firstGid, grids.creatures, error);
}
