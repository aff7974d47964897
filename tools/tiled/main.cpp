// vesk_stage_tiled: a pack's stages to Tiled JSON maps and back (from JSON or
// TMX maps).
//
//   vesk_stage_tiled export PACK DIR   DIR/stageNN.tmj for every stage of the
//                                      pack, and the tileset picture
//                                      vesk_mirel_tiles.png (drawn from data/
//                                      in the working directory)
//   vesk_stage_tiled import DIR PACK   DIR/stage01.tmj, stage02.tmj, ... (as
//                                      many as follow one another; each may
//                                      be a .tmx instead) into PACK's stage
//                                      files; a pack.txt is written when
//                                      PACK has none
//
// Exit status 0 when done, 1 when a stage or map is refused (with its
// messages; nothing is written for an import), 2 for a wrong command line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "features/packs/pack_file.h"
#include "features/stage_check/stage_files.h"
#include "platform/player_files.h"
#include "tools/common/command_line.h"
#include "tools/stage_check/stage_list.h"
#include "tools/tiled/tiled_map.h"
#include "tools/tiled/tileset_picture.h"

namespace {

namespace fs = std::filesystem;

bool writeFile(const fs::path& path, const std::string& text) {
    if (platform::writeWholeFile(path.string(), text)) return true;
    std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    return false;
}

bool readGrid(const fs::path& path, int32_t (&values)[GridNumbers]) {
    std::string text;
    if (!platform::readWholeFile(path.string(), MaxGridFileBytes, text)) return false;
    GridText grid;
    readGridText(text.data(), text.size(), grid);
    for (int number = 0; number < GridNumbers; ++number) values[number] = grid.values[number];
    return true;
}

// A broken stage is not exported: its faults are said instead.
int exportPack(const fs::path& pack, const fs::path& folder) {
    stage_check::StageList list;
    std::string error;
    if (!stage_check::listPack(pack, list, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::error_code failure;
    fs::create_directories(folder, failure);
    int status = 0;
    for (const stage_check::StageEntry& stage : list.stages) {
        StageReport report;
        checkStageAt(stage.maze.string(), stage.creatures.string(), report);
        StageGrids grids;
        if (isBroken(report) || !readGrid(stage.maze, grids.maze) ||
            !readGrid(stage.creatures, grids.creatures)) {
            std::fprintf(
                stderr, "%s",
                describeFaults(report, stage.maze.string(), stage.creatures.string()).c_str());
            status = 1;
            continue;
        }
        const fs::path map = folder / ("stage" + stage.label + ".tmj");
        if (!writeFile(map, tiledMapText(grids))) return 1;
        std::printf("%s\n", map.string().c_str());
    }
    if (!writeTilesetPicture((folder / TilesetPicture).string())) {
        std::fprintf(stderr, "cannot draw %s from data/\n", TilesetPicture);
        return 1;
    }
    return status;
}

std::string twoDigits(int number) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

enum class MapFiles { None, One, Both };

// A stage's map in either of Tiled's formats (`map` names the TMX one when
// both are there).
MapFiles findMap(const fs::path& folder, int stage, fs::path& map) {
    const fs::path json = folder / ("stage" + twoDigits(stage) + TiledJsonExtension);
    map = fs::path(json).replace_extension(TmxExtension);
    std::error_code failure;
    const bool hasJson = fs::exists(json, failure);
    const bool hasTmx = fs::exists(map, failure);
    if (!hasTmx) map = json;
    if (hasJson && hasTmx) return MapFiles::Both;
    return hasJson || hasTmx ? MapFiles::One : MapFiles::None;
}

int importPack(const fs::path& folder, const fs::path& pack) {
    std::vector<StageGrids> stages;
    for (int stage = 1; stage <= MaxPackStages; ++stage) {
        fs::path map;
        const MapFiles found = findMap(folder, stage, map);
        if (found == MapFiles::None) break;
        if (found == MapFiles::Both) {
            const std::string name = map.stem().string();
            std::fprintf(stderr, "%s holds both %s%s and %s%s; keep the one to import\n",
                         folder.string().c_str(), name.c_str(), TiledJsonExtension, name.c_str(),
                         TmxExtension);
            return 1;
        }
        std::string text;
        std::string error = "cannot be read or is larger than 4 MB";
        StageGrids grids;
        const bool read = platform::readWholeFile(map.string(), MaxTiledFileBytes, text) &&
                          (map.extension() == TmxExtension ? readTmxMap(text, grids, error)
                                                           : readTiledMap(text, grids, error));
        if (!read) {
            std::fprintf(stderr, "%s: %s\n", map.string().c_str(), error.c_str());
            return 1;
        }
        stages.push_back(grids);
    }
    if (stages.empty()) {
        std::fprintf(stderr, "%s holds no stage01.tmj or stage01.tmx\n", folder.string().c_str());
        return 1;
    }
    std::error_code failure;
    fs::create_directories(pack, failure);
    for (size_t index = 0; index < stages.size(); ++index) {
        const std::string label = twoDigits(static_cast<int>(index + 1));
        if (!writeFile(pack / ("stage" + label + ".txt"), gridFileText(stages[index].maze)) ||
            !writeFile(pack / ("estage" + label + ".txt"), gridFileText(stages[index].creatures))) {
            return 1;
        }
    }
    if (!fs::exists(pack / "pack.txt", failure)) {
        const std::string name = pack.filename().string().substr(0, MaxPackTextLength);
        if (!writeFile(pack / "pack.txt", "vesk-mirel-pack 1\nname " + name + "\nstages " +
                                              std::to_string(stages.size()) + "\n")) {
            return 1;
        }
    }
    std::printf("%zu %s into %s\n", stages.size(), stages.size() == 1 ? "stage" : "stages",
                pack.string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line(argc, argv, {}, {}, 3);
    const std::vector<std::string>& words = line.plain();
    if (line.ok() && words.size() == 3 && words[0] == "export")
        return exportPack(words[1], words[2]);
    if (line.ok() && words.size() == 3 && words[0] == "import")
        return importPack(words[1], words[2]);
    std::fputs("usage: vesk_stage_tiled export PACK DIR | import DIR PACK\n", stderr);
    return 2;
}
