/*
 * Turns a pack folder or a set of file arguments into stage entries. Both routes end in entryFor,
 * which derives the maze, creature and solution paths from one folder and a stage number without
 * looking whether the files exist. Entries are appended to the caller's list, so a refused
 * argument leaves those before it in place and the list counts only when the result is true.
 */
#include "tools/stage_check/stage_list.h"

#include <cstdio>

#include "features/packs/pack_file.h"
#include "game/data_files.h"
#include "game/stage_naming.h"
#include "platform/player_files.h"

namespace stage_check {
namespace {

namespace fs = std::filesystem;

std::string twoDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

StageEntry entryFor(const fs::path& folder, int stage) {
    const std::string label = twoDigits(stage);
    return StageEntry{label, folder / stageFileName(StageFile::Maze, stage),
                      folder / stageFileName(StageFile::Creatures, stage),
                      folder / "solutions" / ("stage" + label + ".vmr")};
}

}  // namespace

bool listPack(const fs::path& folder, StageList& list, std::string& error) {
    std::error_code failure;
    if (!fs::is_directory(folder, failure)) {
        // Appended in steps: GCC 12 warns falsely of overlapping copies.
        std::string message = "'";
        message += folder.string();
        message += "' is not a folder";
        error = message;
        return false;
    }
    list.isPack = true;
    int stages = data_files::StageCount;
    list.name = ShippedPackName;
    const fs::path packFile = folder / "pack.txt";
    // A folder with neither pack.txt nor the first shipped stage file comes in here too, so that
    // the failed read refuses it. Only one with that stage file and no pack.txt keeps the shipped
    // name and count.
    if (fs::exists(packFile, failure) ||
        !fs::exists(folder / data_files::fileName(data_files::StageFiles[0]), failure)) {
        std::string text;
        if (!platform::readWholeFile(packFile.string(), MaxPackFileBytes, text)) {
            error = "pack.txt: missing, unreadable or larger than 4096 bytes";
            return false;
        }
        PackInfo info;
        PackError packError;
        if (!readPackFile(text, info, packError)) {
            error = describe(packError);
            return false;
        }
        list.name = info.name;
        stages = info.stages;
    }
    for (int stage = 1; stage <= stages; ++stage) {
        list.stages.push_back(entryFor(folder, stage));
    }
    return true;
}

bool listFiles(const std::vector<std::string>& files, StageList& list, std::string& error) {
    list.name = "files";
    for (const std::string& file : files) {
        const fs::path path = file;
        std::string name = path.filename().string();
        // A creature file leads to the same entry as its maze: estage03.txt becomes stage03.txt.
        if (name.rfind('e', 0) == 0) name.erase(0, 1);
        int number = 0;
        // sscanf returns 1 once the number is read, whatever follows it, so stage03.txt.bak passes
        // that test; comparing with the name rebuilt from the number refuses it.
        if (std::sscanf(name.c_str(), "stage%d.txt", &number) != 1 || number < 1 ||
            number > MaxPackStages || name != stageFileName(StageFile::Maze, number)) {
            error = "'" + file + "' is not named stageNN.txt or estageNN.txt";
            return false;
        }
        list.stages.push_back(entryFor(path.parent_path(), number));
    }
    return true;
}

}  // namespace stage_check
