// The folder a board's verifiers play in: it holds data/ (the shipped
// stages, the board's --data folder) and nothing else. Made afresh for a
// run of the program, which works in it, and removed at its end.
#pragma once

#include <string>

struct StageFolder {
    std::string path;     // "" when it could not be made
    std::string program;  // this program's own file, which the verifiers run
    StageFolder() = default;
    StageFolder(const StageFolder&) = delete;
    StageFolder& operator=(const StageFolder&) = delete;
    StageFolder(StageFolder&& other) noexcept : path(other.path), program(other.program) {
        other.path.clear();
    }
    ~StageFolder();
    bool made() const { return !path.empty(); }
};

// Makes the folder and enters it; `error` says why not. `dataFolder` is the
// game's data/ (the stages and every sound whose length a phase lasts).
StageFolder makeStageFolder(const std::string& dataFolder, std::string& error);
