#include "board/stage_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tools/common/data_check.h"

namespace fs = std::filesystem;

StageFolder::~StageFolder() {
    if (path.empty()) return;
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

StageFolder makeStageFolder(const std::string& dataFolder, std::string& error) {
    StageFolder folder;
    std::error_code problem;
    const fs::path data = fs::absolute(dataFolder, problem);
    const fs::path program = fs::read_symlink("/proc/self/exe", problem);
    if (problem) {
        error = "cannot find this program's own file";
        return folder;
    }
    const fs::path base = fs::temp_directory_path(problem) / "vesk-mirel-board-XXXXXX";
    std::string pattern = base.string();
    if (problem || !mkdtemp(pattern.data())) {
        error = "cannot make a folder for the verifiers in " + base.parent_path().string();
        return folder;
    }
    folder.path = pattern;
    folder.program = program.string();
    fs::create_directory_symlink(data, fs::path(pattern) / "data", problem);
    if (problem || chdir(pattern.c_str()) != 0) {
        error = "cannot prepare the verifiers' folder " + pattern;
        return StageFolder{};
    }
    if (!gameDataHere("vesk_mirel_board")) {
        error = "--data '" + dataFolder + "' is not the game's data folder";
        return StageFolder{};
    }
    return folder;
}
