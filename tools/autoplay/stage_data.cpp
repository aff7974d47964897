/*
 * Builds a folder whose data/ holds copies of a data folder's files, with a chosen maze and
 * creature file under stage 1's names. Both ways in end at makeDataRoot: makeStageDataRoot fills a
 * folder the caller names, while makeTemporaryStageRoot first makes a fresh one and removes it
 * again if filling fails.
 */
#include "tools/autoplay/stage_data.h"

#include <cstdlib>
#include <string>

#include "game/data_files.h"

namespace autoplay {

// Stages count from 1 and the table from 0, so stage 3 is entry 2; stage must be at least 1.
std::filesystem::path mazeFileName(int stage) {
    return data_files::fileName(data_files::StageFiles[stage - 1]);
}

std::filesystem::path creatureFileName(int stage) {
    return data_files::fileName(data_files::CreatureFiles[stage - 1]);
}

namespace {

// Fills root/data from dataFolder with the two files as stage 1.
bool makeDataRoot(const std::filesystem::path& dataFolder, const std::filesystem::path& maze,
                  const std::filesystem::path& creatures, const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path data = root / "data";
    fs::create_directories(data, error);
    if (error) return false;
    // If the folder cannot be opened, the loop runs zero times and leaves error set, which the
    // test after the loop catches.
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder, error)) {
        if (!entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), data / entry.path().filename(),
                      fs::copy_options::overwrite_existing, error);
        if (error) return false;
    }
    if (error) return false;
    // The two chosen files are copied last, because the loop may already have put the folder's own
    // stage 1 files under these names.
    fs::copy_file(maze, data / mazeFileName(1), fs::copy_options::overwrite_existing, error);
    if (error) return false;
    fs::copy_file(creatures, data / creatureFileName(1), fs::copy_options::overwrite_existing,
                  error);
    return !error;
}

}  // namespace

bool makeStageDataRoot(const std::filesystem::path& dataFolder, int stage,
                       const std::filesystem::path& root) {
    return makeDataRoot(dataFolder, dataFolder / mazeFileName(stage),
                        dataFolder / creatureFileName(stage), root);
}

std::filesystem::path makeTemporaryStageRoot(const std::filesystem::path& maze,
                                             const std::filesystem::path& creatures) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    if (error) return {};
    std::string pattern = (temp / "vesk-stage-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so root can be taken from pattern only
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) return {};
    const fs::path root = pattern;
    if (!makeDataRoot(fs::current_path() / "data", maze, creatures, root)) {
        fs::remove_all(root, error);
        return {};
    }
    return root;
}

std::filesystem::path makeTemporaryStageRoot(int stage) {
    const std::filesystem::path data = std::filesystem::current_path() / "data";
    return makeTemporaryStageRoot(data / mazeFileName(stage), data / creatureFileName(stage));
}

}  // namespace autoplay
