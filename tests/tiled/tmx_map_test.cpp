// TMX maps: hand-written maps read into a stage (any first GID, flip bits
// masked), one clear message for each kind of map refused (those of JSON
// maps and XML's own), a map Tiled itself saved, every cut-short copy of it
// refused, vesk_stage_tiled importing TMX files, and, where Tiled is
// installed, the shipped stages exported, converted by Tiled to TMX and back
// to JSON, and imported from both byte for byte.
#include <gtest/gtest.h>

#include <cstring>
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

// A layer's CSV data as Tiled writes it, a row a line: 225 numbers, 0 but
// for the given (tile number, GID) pairs.
std::string csv(const std::vector<std::pair<int, unsigned>>& placed, int count = 225) {
    // The tile numbers in placed index this vector unchecked, so they must be below count.
    std::vector<unsigned> data(static_cast<size_t>(count), 0);
    for (const auto& [number, gid] : placed) data[static_cast<size_t>(number)] = gid;
    std::string text = "\n";
    for (size_t i = 0; i < data.size(); ++i) {
        text += std::to_string(data[i]);
        // The last number of a row has an index that leaves 14 when divided by 15, so the line
        // breaks after 14, 29 and so on. The very last number, 224 in a full layer, gets no comma,
        // since a comma there would announce one more tile.
        if (i + 1 < data.size()) text += i % 15 == 14 ? ",\n" : ",";
    }
    return text + "\n";
}

// A map as Tiled saves one, with the parts a case changes given.
std::string tmx(const std::string& walls, const std::string& creatures,
                const std::string& head = R"(width="15" height="15" infinite="0")",
                const std::string& tileset = R"(<tileset firstgid="1" source="vesk.tsx"/>)",
                const std::string& wallsData = R"(encoding="csv")") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" )" +
           head + R"( tilewidth="32" tileheight="32">
 )" + tileset +
           R"(
 <layer id="1" name="walls" width="15" height="15">
  <data )" +
           wallsData + ">" + walls + R"(</data>
 </layer>
 <objectgroup id="3" name="notes"/>
 <layer id="2" name="creatures" width="15" height="15">
  <data encoding="csv">)" +
           creatures + R"(</data>
 </layer>
</map>
)";
}

// The four highest bits of a GID. CSV holds them as part of one decimal number, so a flipped tile
// appears in the text as a very large one.
constexpr unsigned FlipH = 0x80000000u;
constexpr unsigned FlipV = 0x40000000u;
constexpr unsigned FlipD = 0x20000000u;
constexpr unsigned Turn = 0x10000000u;

// The first GID is 1, so wall GID 3 is tile 2 and GID 12 is tile 11. Creature GIDs 13, 14 and 15
// are tiles 12, 13 and 14, stored as 1, 2 and 3.
TEST(TmxMap, AHandWrittenMapGivesItsStage) {
    StageGrids grids;
    std::string error;
    ASSERT_TRUE(
        readTmxMap(tmx(csv({{2, 3}, {16, 12}}), csv({{80, 13}, {81, 14}, {82, 15}})), grids, error))
        << error;
    EXPECT_EQ(grids.maze[2], 2);
    EXPECT_EQ(grids.maze[16], 11);
    EXPECT_EQ(grids.maze[0], 0);
    EXPECT_EQ(grids.creatures[80], 1);
    EXPECT_EQ(grids.creatures[81], 2);
    EXPECT_EQ(grids.creatures[82], 3);
}

// Tile 7 of the walls is written as 2684354665, which is 105 with the FlipH and FlipD bits added.
// That is past the range of a signed 32-bit number, so the reader must take GIDs as unsigned.
// Cleared of the bits and less the first GID it gives 5. The tileset here has an image element
// inside it, and its firstgid must count all the same.
TEST(TmxMap, FlipBitsAreMaskedAndAnyFirstGidServes) {
    StageGrids grids;
    std::string error;
    ASSERT_TRUE(
        readTmxMap(tmx(csv({{0, 0}, {7, (100 + 5) | FlipH | FlipD}}),
                       csv({{9, (100 + 12) | FlipV | Turn}}), R"(width="15" height="15")",
                       R"(<tileset firstgid="100" name="t"><image source="t.png"/></tileset>)"),
                   grids, error))
        << error;
    EXPECT_EQ(grids.maze[7], 5);
    EXPECT_EQ(grids.creatures[9], 1);
}

// A map to refuse. The name serves as a test name, so it takes letters and digits and may not
// occur twice in the table. said must match the reader's message in full.
struct BadMap {
    const char* name;
    std::string text;
    std::string said;
};

// Lets GoogleTest show a failing case by its name and not by the bytes of the struct.
void PrintTo(const BadMap& c, std::ostream* os) { *os << c.name; }

// Empty groups are enough, because the limit applies to the map's direct children of any layer
// kind. The size and the tileset are good, so no other refusal can come first.
std::string manyLayers(int count) {
    std::string layers;
    for (int i = 0; i < count; ++i) layers += "<group/>";
    return R"(<map width="15" height="15"><tileset firstgid="1"/>)" + layers + "</map>";
}

// Only the map's own layers count: a "walls" inside a group is not the stage's.
const std::string GroupedWalls =
    R"(<map width="15" height="15"><tileset firstgid="1"/><group><layer name="walls">)"
    R"(<data encoding="csv">)" +
    csv({}) + R"(</data></layer></group><layer name="creatures"/></map>)";

// One row copies GroupedWalls, which must stay defined above: objects built at start-up are made
// in their order in the file. CutShort's 300 characters end five characters into the first row of
// walls. A bad number is put before a 224-number list, so the count of 225 stays right. 4294967296
// is 2 to the power 32, one more than 32 bits hold. "&#49;" stands for the digit 1 in XML, but the
// reader leaves references unexpanded, so it is refused. TrailingComma promises a 226th number.
const BadMap BadMaps[] = {
    {"NotXml", "{ \"width\": 15 }", "not a TMX map: line 1: text before the root element"},
    {"CutShort", tmx(csv({}), csv({})).substr(0, 300),
     "not a TMX map: line 6: the text ends inside <data>"},
    {"NotAMap", "<tileset firstgid=\"1\"/>", "not a TMX map: the root element is not <map>"},
    {"NoSize", "<map/>", "not a TMX map: no width and height"},
    {"SizeNotANumber", tmx(csv({}), csv({}), R"(width="15" height="fifteen")"),
     "not a TMX map: no width and height"},
    {"WrongSize", tmx(csv({}), csv({}), R"(width="16" height="15")"),
     "the map is 16 x 15 tiles; a stage is 15 x 15"},
    {"Infinite", tmx(csv({}), csv({}), R"(width="15" height="15" infinite="1")"),
     "an infinite map; a stage is a fixed map of 15 x 15 tiles"},
    {"NoTileset", tmx(csv({}), csv({}), R"(width="15" height="15")", ""),
     "the map has no tileset with a first GID"},
    {"FirstGidZero",
     tmx(csv({}), csv({}), R"(width="15" height="15")", R"(<tileset firstgid="0"/>)"),
     "the map has no tileset with a first GID"},
    {"NoWallsLayer", GroupedWalls, "no tile layer named 'walls'"},
    {"NoCreaturesLayer",
     R"(<map width="15" height="15"><tileset firstgid="1"/><layer name="walls"><data encoding="csv">)" +
         csv({}) + "</data></layer></map>",
     "no tile layer named 'creatures'"},
    {"Base64Layer",
     tmx("AAAA", csv({}), R"(width="15" height="15")", R"(<tileset firstgid="1"/>)",
         R"(encoding="base64" compression="zlib")"),
     "layer 'walls' is encoded; save the map with the tile layer format CSV"},
    {"XmlTilesLayer",
     tmx(R"(<tile gid="1"/>)", csv({}), R"(width="15" height="15")", R"(<tileset firstgid="1"/>)",
         ""),
     "layer 'walls' is encoded; save the map with the tile layer format CSV"},
    {"NoData",
     R"(<map width="15" height="15"><tileset firstgid="1"/><layer name="walls"/>)"
     R"(<layer name="creatures"/></map>)",
     "layer 'walls' does not hold 225 tiles"},
    {"ShortLayer", tmx(csv({}, 224), csv({})), "layer 'walls' does not hold 225 tiles"},
    {"TrailingComma", tmx(csv({}) + ",", csv({})), "layer 'walls' does not hold 225 tiles"},
    {"NegativeTile", tmx(csv({}), "-1," + csv({}, 224)),
     "layer 'creatures' tile (0,0) is not a tile number"},
    {"EmptyTile", tmx(csv({}), "," + csv({}, 224)),
     "layer 'creatures' tile (0,0) is not a tile number"},
    {"Entity", tmx(csv({}), "&#49;," + csv({}, 224)),
     "layer 'creatures' tile (0,0) is not a tile number"},
    {"PastThirtyTwoBits", tmx("4294967296," + csv({}, 224), csv({})),
     "layer 'walls' tile (0,0) is not a tile number"},
    {"CreatureInWalls", tmx(csv({{80, 13}}), csv({})),
     "layer 'walls' tile (5,5) holds a creature or pickup"},
    {"WallInCreatures", tmx(csv({}), csv({{31, 4}})), "layer 'creatures' tile (1,2) holds a wall"},
    {"TileBeyondTheStageTiles", tmx(csv({{3, 40}}), csv({})),
     "layer 'walls' tile (3,0) holds a tile that is not one of the stage's"},
    {"Huge", std::string(5u << 20, ' '), "larger than 4 MB"},
    {"TenThousandLayers", manyLayers(10000), "the map has 10000 layers; at most 64 are read"},
};

class BadTmxMap : public testing::TestWithParam<BadMap> {};

// A refusal is a false result together with a message, and both are checked, so a map refused for
// the wrong reason fails here too.
TEST_P(BadTmxMap, IsRefusedWithOneClearMessage) {
    StageGrids grids;
    std::string error;
    EXPECT_FALSE(readTmxMap(GetParam().text, grids, error));
    EXPECT_EQ(error, GetParam().said);
}

// Without the lambda the cases would be numbered, and adding a row in the middle would rename
// those after it.
INSTANTIATE_TEST_SUITE_P(Table, BadTmxMap, testing::ValuesIn(BadMaps),
                         [](const testing::TestParamInfo<BadMap>& info) {
                             return std::string(info.param.name);
                         });

// Reads without translating line endings. A file that cannot be opened comes back as empty text,
// which the reader or the comparison then has to turn into a failure.
std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// fuzz_seed.tmx is fuzz_seed.tmj (the fixture pack's stage 1 exported)
// saved as TMX by Tiled 1.8.2.
TEST(TmxMap, AMapTiledSavedGivesTheStageItWasMadeFrom) {
    StageGrids fromJson;
    StageGrids fromTmx;
    std::string error;
    ASSERT_TRUE(
        readTiledMap(fileText(fs::path(VESK_TILED_FIXTURES) / "fuzz_seed.tmj"), fromJson, error))
        << error;
    ASSERT_TRUE(
        readTmxMap(fileText(fs::path(VESK_TILED_FIXTURES) / "fuzz_seed.tmx"), fromTmx, error))
        << error;
    // Compares walls and creatures in one go, byte by byte. A failure tells that the two stages
    // differ but not at which tile.
    EXPECT_EQ(std::memcmp(&fromJson, &fromTmx, sizeof fromJson), 0);
}

TEST(TmxMap, EveryCutShortCopyIsRefusedWithAMessage) {
    const std::string text = fileText(fs::path(VESK_TILED_FIXTURES) / "fuzz_seed.tmx");
    // Just past the closing tag, whose length is 6. What follows it in the file is left out,
    // because a copy cut there would still be a complete map and would rightly be read.
    const size_t whole = text.rfind("</map>") + 6;
    // Sizes run from 0, an empty text, to one character short of the whole, where just the final
    // ">" is gone.
    for (size_t size = 0; size < whole; ++size) {
        StageGrids grids;
        std::string error;
        // A view cut from a longer string has no null at its end. The reader must go by the
        // length, or it would run on into the rest of the map and accept it.
        EXPECT_FALSE(readTmxMap(std::string_view(text).substr(0, size), grids, error)) << size;
        EXPECT_FALSE(error.empty()) << size;
    }
}

// What the tool tests share. The folder is a member, so it lasts until the test returns, also when
// an ASSERT ends the test early, and is then removed with all that the tool wrote there.
struct Tool {
    test_support::TempDir folder;
    std::string home = fs::path(VESK_DATA_DIR).parent_path().string();

    test_support::Finished run(const std::vector<std::string>& arguments) {
        // The program's path comes first and the arguments follow it, as in a command line.
        std::vector<std::string> line{VESK_TILED_PROGRAM};
        line.insert(line.end(), arguments.begin(), arguments.end());
        return test_support::runProgram(line, {}, home);
    }
};

TEST(TiledTool, ImportsTmxMapsAndRefusesAStageInBothFormats) {
    Tool tool;
    const fs::path maps = tool.folder.path() / "maps";
    fs::create_directories(maps);
    // The same stage goes in twice, as TMX for stage 1 and as JSON for stage 2. The two halves of
    // the pack must then be equal, which shows that one import can mix the formats.
    fs::copy_file(fs::path(VESK_TILED_FIXTURES) / "fuzz_seed.tmx", maps / "stage01.tmx");
    std::ofstream(maps / "stage02.tmj")
        << fileText(fs::path(VESK_TILED_FIXTURES) / "fuzz_seed.tmj");
    const fs::path pack = tool.folder.path() / "pack";
    const test_support::Finished imported = tool.run({"import", maps.string(), pack.string()});
    ASSERT_EQ(imported.status, 0) << imported.errors;
    EXPECT_EQ(fileText(pack / "pack.txt"), "vesk-mirel-pack 1\nname pack\nstages 2\n");
    EXPECT_EQ(fileText(pack / "stage01.txt"), fileText(pack / "stage02.txt"));
    EXPECT_EQ(fileText(pack / "estage01.txt"), fileText(pack / "estage02.txt"));

    // This map clashes with stage02.tmj and is also bad in itself. The first run must name the
    // clash, so that is looked for before the map is read. Once the JSON file is removed, the same
    // map is refused for its missing size.
    std::ofstream(maps / "stage02.tmx") << "<map/>";
    const fs::path other = tool.folder.path() / "other";
    const test_support::Finished both = tool.run({"import", maps.string(), other.string()});
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(both.errors,
              maps.string() + " holds both stage02.tmj and stage02.tmx; keep the one to import\n");
    fs::remove(maps / "stage02.tmj");
    const test_support::Finished refused = tool.run({"import", maps.string(), other.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.errors,
              (maps / "stage02.tmx").string() + ": not a TMX map: no width and height\n");
    // Both refused runs were given this folder, so neither may have created it, although stage 1
    // was good each time.
    EXPECT_FALSE(fs::exists(other));

    // The test's folder holds stage01.tmx one level down, in "maps", but no map directly. The
    // message therefore also shows that subfolders are not searched.
    const test_support::Finished empty =
        tool.run({"import", tool.folder.path().string(), other.string()});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.errors, tool.folder.path().string() + " holds no stage01.tmj or stage01.tmx\n");
}

// Tiled run without a display, its settings kept in the test's folder.
test_support::Finished runTiled(const fs::path& folder, const fs::path& from, const fs::path& to) {
    // Going through env sets these variables for the one child process and leaves the test's own
    // environment alone. Tiled picks the format to write from the extension of the target file.
    return test_support::runProgram({"env", "QT_QPA_PLATFORM=offscreen", "HOME=" + folder.string(),
                                     "XDG_CONFIG_HOME=" + (folder / "config").string(),
                                     "XDG_RUNTIME_DIR=" + folder.string(), "tiled", "--export-map",
                                     from.string(), to.string()});
}

TEST(TiledProgram, TurnsExportedStagesIntoTmxAndBackAndBothImportTheSame) {
    // The skip returns from the test at once, so it stands before the Tool, and no folder is made
    // on a machine without Tiled.
    if (!test_support::toolFound("tiled")) {
        GTEST_SKIP() << "Tiled is not installed (Debian's tiled): the round trip through it "
                        "is not tried";
    }
    Tool tool;
    const fs::path maps = tool.folder.path() / "maps";
    const fs::path tmxMaps = tool.folder.path() / "tmx";
    const fs::path jsonAgain = tool.folder.path() / "json";
    fs::create_directories(tmxMaps);
    fs::create_directories(jsonAgain);
    fs::permissions(tool.folder.path(), fs::perms::owner_all);  // as Qt wants its runtime folder
    const test_support::Finished exported = tool.run({"export", VESK_DATA_DIR, maps.string()});
    ASSERT_EQ(exported.status, 0) << exported.errors;
    for (int stage = 1; stage <= 8; ++stage) {
        const std::string name = "stage0" + std::to_string(stage);
        const fs::path tmxMap = tmxMaps / (name + TmxExtension);
        const test_support::Finished toTmx =
            runTiled(tool.folder.path(), maps / (name + TiledJsonExtension), tmxMap);
        ASSERT_EQ(toTmx.status, 0) << toTmx.errors;
        // An exit status of 0 does not prove that a map was written, so the file must also contain
        // a layer. On failure the whole file is printed.
        ASSERT_NE(fileText(tmxMap).find("<layer"), std::string::npos) << fileText(tmxMap);
        // The source is the TMX file just made, not the exported JSON, so the second JSON map has
        // been through both of Tiled's conversions.
        const test_support::Finished toJson =
            runTiled(tool.folder.path(), tmxMap, jsonAgain / (name + TiledJsonExtension));
        ASSERT_EQ(toJson.status, 0) << toJson.errors;
    }
    for (const fs::path& converted : {tmxMaps, jsonAgain}) {
        // A pack for each format, "pack-tmx" and "pack-json", so that files from the first import
        // cannot pass for output of the second.
        const fs::path pack = tool.folder.path() / ("pack-" + converted.filename().string());
        const test_support::Finished imported =
            tool.run({"import", converted.string(), pack.string()});
        ASSERT_EQ(imported.status, 0) << imported.errors;
        for (int stage = 1; stage <= 8; ++stage) {
            // Walls and creatures of all eight stages, 16 files a pack, are compared with the
            // shipped ones, so anything Tiled changed that matters to a stage shows up here.
            for (const char* kind : {"stage0", "estage0"}) {
                const std::string name = kind + std::to_string(stage) + ".txt";
                EXPECT_EQ(fileText(pack / name), fileText(fs::path(VESK_DATA_DIR) / name))
                    << converted.filename() << " " << name;
            }
        }
    }
}

}  // namespace
