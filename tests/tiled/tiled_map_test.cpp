// Tiled JSON maps: hand-written maps read into a stage (any first GID, flip
// bits masked), one clear message for each kind of map refused, the shipped
// stages through JSON and back byte for byte, and the tool doing the same
// with files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tools/tiled/tiled_map.h"

namespace {

namespace fs = std::filesystem;

// A layer's data: 225 numbers, 0 but for the given (tile number, GID) pairs.
std::string tiles(const std::vector<std::pair<int, unsigned>>& placed, int count = 225) {
    // A count of 224 gives a layer one number short. The tile numbers in placed must be below
    // count, since the index is not checked. They run row by row, 15 to a row, so 80 is column 5
    // of row 5 (5 * 15 + 5).
    std::vector<unsigned> data(static_cast<size_t>(count), 0);
    for (const auto& [number, gid] : placed) data[static_cast<size_t>(number)] = gid;
    std::string text = "[";
    // The comma goes before each number but the first, so the array has no trailing comma, which
    // JSON forbids.
    for (size_t i = 0; i < data.size(); ++i) text += (i ? "," : "") + std::to_string(data[i]);
    return text + "]";
}

// A map as Tiled saves one, with the parts a case changes given.
std::string map(const std::string& walls, const std::string& creatures,
                const std::string& head = R"("width": 15, "height": 15, "infinite": false)",
                const std::string& tilesets = R"([{"firstgid": 1, "source": "vesk.tsj"}])",
                const std::string& wallsExtra = "") {
    // The parts are pasted in as raw JSON. head goes without a trailing comma because the text
    // after it starts with one, while wallsExtra needs its own, as it lands just before "data".
    // The object group between the two tile layers makes the reader pass over a layer that it has
    // no use for.
    return R"({ "type": "map", "orientation": "orthogonal", )" + head +
           R"(, "tilewidth": 32, "tileheight": 32,
  "layers": [
    { "type": "tilelayer", "name": "walls", "width": 15, "height": 15, )" +
           wallsExtra + R"("data": )" + walls + R"( },
    { "type": "objectgroup", "name": "notes", "objects": [] },
    { "type": "tilelayer", "name": "creatures", "width": 15, "height": 15, "data": )" +
           creatures + R"( }
  ],
  "tilesets": )" +
           tilesets + "}";
}

// The four highest bits of a 32-bit GID, where Tiled keeps flips and turns. The tile number is
// below them, so it comes out right only once they are cleared.
constexpr unsigned FlipH = 0x80000000u;
constexpr unsigned FlipV = 0x40000000u;
constexpr unsigned FlipD = 0x20000000u;
constexpr unsigned Turn = 0x10000000u;

// A GID less the first GID (here 1) is the tile's number in the tileset. Wall GID 3 becomes 2 and
// 12 becomes 11. Creature tiles start at number 12 and are stored counting from 1, so GID 13 gives
// 12 and then 1, and GID 15 gives 3.
TEST(TiledMap, AHandWrittenMapGivesItsStage) {
    StageGrids grids;
    std::string error;
    ASSERT_TRUE(readTiledMap(map(tiles({{2, 3}, {16, 12}}), tiles({{80, 13}, {81, 14}, {82, 15}})),
                             grids, error))
        << error;
    EXPECT_EQ(grids.maze[2], 2);
    EXPECT_EQ(grids.maze[16], 11);
    // GID 0 is an empty tile and stays 0, with no first GID taken from it.
    EXPECT_EQ(grids.maze[0], 0);
    EXPECT_EQ(grids.creatures[80], 1);
    EXPECT_EQ(grids.creatures[81], 2);
    EXPECT_EQ(grids.creatures[82], 3);
}

// With a first GID of 100, wall GID 105 gives 5, and creature GID 112 gives tile 12, stored as 1.
// Between them the two layers set all four high bits. The head also leaves out "infinite" and the
// tileset has no source, so neither may be required.
TEST(TiledMap, FlipBitsAreMaskedAndAnyFirstGidServes) {
    StageGrids grids;
    std::string error;
    ASSERT_TRUE(readTiledMap(map(tiles({{0, 0}, {7, (100 + 5) | FlipH | FlipD}}),
                                 tiles({{9, (100 + 12) | FlipV | Turn}}),
                                 R"("width": 15, "height": 15)", R"([{"firstgid": 100}])"),
                             grids, error))
        << error;
    EXPECT_EQ(grids.maze[7], 5);
    EXPECT_EQ(grids.creatures[9], 1);
}

// One row of the table below. The name becomes the end of the test's name, so it must be unique in
// the table and made of letters and digits. said is the whole message expected, not a part of it.
struct BadMap {
    const char* name;
    std::string text;
    std::string said;
};

// GoogleTest picks up this overload to print a parameter. Without it a failing case would be shown
// as the raw bytes of the struct.
void PrintTo(const BadMap& c, std::ostream* os) { *os << c.name; }

// The layers are groups, not tile layers, so the limit has to count layers of all kinds. Size and
// tileset are valid, which leaves the number of layers as the reason expected for the refusal.
std::string manyLayers(int count) {
    std::string layers;
    for (int i = 0; i < count; ++i) layers += std::string(i ? "," : "") + R"({"type":"group"})";
    return R"({"width":15,"height":15,"tilesets":[{"firstgid":1}],"layers":[)" + layers + "]}";
}

// Positions in the messages are (column, row): tile 80 is (5,5), and tile 31 is (1,2) because 31 =
// 2 * 15 + 1. NegativeTile drops the opening bracket of a 224-number list and puts "[-1," in
// front, so the count is still 225 and the bad number is the one thing wrong. Huge is 5 MB of
// spaces, which is not JSON either, so its message shows that the size is checked before the text
// is parsed.
const BadMap BadMaps[] = {
    {"NotJson", "{ \"width\": 15,", "not a Tiled JSON map"},
    {"AnArray", "[1, 2, 3]", "not a Tiled JSON map"},
    {"NoSize", R"({"type": "map"})", "not a Tiled JSON map: no width and height"},
    {"WrongSize", map(tiles({}), tiles({}), R"("width": 16, "height": 15)"),
     "the map is 16 x 15 tiles; a stage is 15 x 15"},
    {"Infinite", map(tiles({}), tiles({}), R"("width": 15, "height": 15, "infinite": true)"),
     "an infinite map; a stage is a fixed map of 15 x 15 tiles"},
    {"NoTileset", map(tiles({}), tiles({}), R"("width": 15, "height": 15)", "[]"),
     "the map has no tileset with a first GID"},
    {"NoWallsLayer",
     R"({"width":15,"height":15,"tilesets":[{"firstgid":1}],"layers":[{"type":"tilelayer",)"
     R"("name":"creatures","data":)" +
         tiles({}) + "}]}",
     "no tile layer named 'walls'"},
    {"NoCreaturesLayer",
     R"({"width":15,"height":15,"tilesets":[{"firstgid":1}],"layers":[{"type":"tilelayer",)"
     R"("name":"walls","data":)" +
         tiles({}) + "}]}",
     "no tile layer named 'creatures'"},
    {"Base64Layer",
     map(R"("AAAA")", tiles({}), R"("width": 15, "height": 15)", R"([{"firstgid": 1}])",
         R"("encoding": "base64", )"),
     "layer 'walls' is encoded; save the map with the tile layer format CSV"},
    {"ShortLayer", map(tiles({}, 224), tiles({})), "layer 'walls' does not hold 225 tiles"},
    {"NegativeTile", map(tiles({}), "[-1," + tiles({}, 224).substr(1)),
     "layer 'creatures' tile (0,0) is not a tile number"},
    {"CreatureInWalls", map(tiles({{80, 13}}), tiles({})),
     "layer 'walls' tile (5,5) holds a creature or pickup"},
    {"WallInCreatures", map(tiles({}), tiles({{31, 4}})),
     "layer 'creatures' tile (1,2) holds a wall"},
    {"TileBeyondTheStageTiles", map(tiles({{3, 40}}), tiles({})),
     "layer 'walls' tile (3,0) holds a tile that is not one of the stage's"},
    {"Huge", std::string(5u << 20, ' '), "larger than 4 MB"},
    {"TenThousandLayers", manyLayers(10000), "the map has 10000 layers; at most 64 are read"},
};

class BadTiledMap : public testing::TestWithParam<BadMap> {};

TEST_P(BadTiledMap, IsRefusedWithOneClearMessage) {
    StageGrids grids;
    std::string error;
    EXPECT_FALSE(readTiledMap(GetParam().text, grids, error));
    // The full text is compared, so a change of wording in the reader needs the same change in the
    // table.
    EXPECT_EQ(error, GetParam().said);
}

// The lambda names each case after its row, so a failure shows as
// Table/BadTiledMap.IsRefusedWithOneClearMessage/WrongSize and not as a bare index.
INSTANTIATE_TEST_SUITE_P(Table, BadTiledMap, testing::ValuesIn(BadMaps),
                         [](const testing::TestParamInfo<BadMap>& info) {
                             return std::string(info.param.name);
                         });

std::string fileText(const fs::path& path) {
    // Binary mode keeps line endings as they are on disk, which the byte for byte comparisons
    // need. A file that cannot be opened gives an empty string, not an error.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// ASSERT_EQ needs a function that returns void, so the numbers go out through a reference to an
// array of exactly GridNumbers. A failed check leaves this helper before anything is copied, but
// the calling test goes on.
void readValues(const std::string& text, int32_t (&values)[GridNumbers]) {
    GridText grid;
    readGridText(text.data(), text.size(), grid);
    ASSERT_EQ(grid.end, GridEnd::Whole);
    for (int i = 0; i < GridNumbers; ++i) values[i] = grid.values[i];
}

TEST(TiledMap, EveryShippedStageComesBackByteForByte) {
    for (int stage = 1; stage <= 8; ++stage) {
        // One leading zero is enough as long as the stages stay at 8, giving "01" to "08".
        const std::string label = "0" + std::to_string(stage);
        const std::string maze = fileText(fs::path(VESK_DATA_DIR) / ("stage" + label + ".txt"));
        const std::string creatures =
            fileText(fs::path(VESK_DATA_DIR) / ("estage" + label + ".txt"));
        StageGrids grids;
        readValues(maze, grids.maze);
        readValues(creatures, grids.creatures);
        StageGrids back;
        std::string error;
        // Each stage goes from text to grids, to Tiled JSON, back to grids and to text again.
        // Comparing the final text with the shipped file tests the grid writer along with the two
        // map conversions.
        ASSERT_TRUE(readTiledMap(tiledMapText(grids), back, error)) << error;
        EXPECT_EQ(gridFileText(back.maze), maze) << label;
        EXPECT_EQ(gridFileText(back.creatures), creatures) << label;
    }
}

TEST(TiledTool, ExportsTheShippedStagesAndImportsThemBackTheSame) {
    test_support::TempDir folder;
    const std::string home = fs::path(VESK_DATA_DIR).parent_path().string();
    const fs::path maps = folder.path() / "maps";
    const fs::path pack = folder.path() / "pack";
    const test_support::Finished exported = test_support::runProgram(
        {VESK_TILED_PROGRAM, "export", VESK_DATA_DIR, maps.string()}, {}, home);
    ASSERT_EQ(exported.status, 0) << exported.errors;
    // The export prints one line a stage, unlike the import, which prints a single line for the
    // whole pack.
    EXPECT_EQ(exported.lines.size(), 8u);
    EXPECT_GT(fs::file_size(maps / TilesetPicture), 0u);

    const test_support::Finished imported = test_support::runProgram(
        {VESK_TILED_PROGRAM, "import", maps.string(), pack.string()}, {}, home);
    ASSERT_EQ(imported.status, 0) << imported.errors;
    // A sample of walls and creatures from the first, a middle and the last stage. The test above
    // compares all eight without the tool.
    for (const char* name : {"stage01.txt", "estage01.txt", "stage05.txt", "estage08.txt"}) {
        EXPECT_EQ(fileText(pack / name), fileText(fs::path(VESK_DATA_DIR) / name)) << name;
    }
    EXPECT_EQ(fileText(pack / "pack.txt"), "vesk-mirel-pack 1\nname pack\nstages 8\n");
    EXPECT_EQ(imported.lines, std::vector<std::string>{"8 stages into " + pack.string()});

    // One map: one stage, said so.
    const fs::path single = folder.path() / "single";
    fs::create_directories(single);
    // Only the map is copied, not the tileset picture exported next to it, so the import has to
    // work without the picture.
    fs::copy_file(maps / "stage01.tmj", single / "stage01.tmj");
    const test_support::Finished one = test_support::runProgram(
        {VESK_TILED_PROGRAM, "import", single.string(), (folder.path() / "one").string()}, {},
        home);
    ASSERT_EQ(one.status, 0) << one.errors;
    EXPECT_EQ(one.lines,
              std::vector<std::string>{"1 stage into " + (folder.path() / "one").string()});

    // A map spoilt: nothing more is written, the message names the file.
    std::ofstream(maps / "stage02.tmj") << R"({"width": 15, "height": 14})";
    // The stream that wrote the spoilt map was a temporary, closed at the end of its statement, so
    // the tool finds the text complete on disk.
    const test_support::Finished refused = test_support::runProgram(
        {VESK_TILED_PROGRAM, "import", maps.string(), (folder.path() / "other").string()}, {},
        home);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors,
              (maps / "stage02.tmj").string() + ": the map is 15 x 14 tiles; a stage is 15 x 15\n");
    // Stage 1 in that folder is still good. The output folder can be missing only if nothing is
    // written before the bad second map is found.
    EXPECT_FALSE(fs::exists(folder.path() / "other"));
}

}  // namespace
