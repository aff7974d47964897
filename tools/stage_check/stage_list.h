// The stages vesk_stage_check is given: a pack folder (its pack.txt and
// stageNN.txt / estageNN.txt files), the game's own data folder (a folder
// with the shipped stage files and no pack.txt), or single maze files, each
// with the creature file beside it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace stage_check {

struct StageEntry {
    std::string label;  // "03"
    std::filesystem::path maze;
    std::filesystem::path creatures;
    std::filesystem::path solution;  // solutions/stageNN.vmr beside them
};

struct StageList {
    std::string name;  // the pack's name; "files" for single files
    bool isPack = false;
    std::vector<StageEntry> stages;
};

// The shipped stages, as a pack, are called this.
constexpr const char* ShippedPackName = "Vesk Mirel";

// False with one line saying why when the folder is no pack.
bool listPack(const std::filesystem::path& folder, StageList& list, std::string& error);

// Each argument a maze file (stageNN.txt) or a creature file (estageNN.txt);
// the other file of the stage is the one beside it.
bool listFiles(const std::vector<std::string>& files, StageList& list, std::string& error);

}  // namespace stage_check
