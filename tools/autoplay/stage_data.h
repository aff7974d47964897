// A data folder in which one stage comes first: a copy of a data folder
// with stage N's maze and creature files in place of stage 1's, so that a
// game started from the Title plays that stage at once. The game is not
// changed; only the files it reads are.
#pragma once

#include <filesystem>

namespace autoplay {

// Fills root/data from dataFolder with `stage` (1..8) as stage 1. False when
// a file cannot be copied.
bool makeStageDataRoot(const std::filesystem::path& dataFolder, int stage,
                       const std::filesystem::path& root);

// A fresh folder under the system's temporary folder holding such a copy of
// data/ in the working directory; empty when it cannot be made. The caller
// removes it.
std::filesystem::path makeTemporaryStageRoot(int stage);
// The same with any stage's two files as stage 1.
std::filesystem::path makeTemporaryStageRoot(const std::filesystem::path& maze,
                                             const std::filesystem::path& creatures);

// "stage03.txt" / "estage03.txt" for stage 3.
std::filesystem::path mazeFileName(int stage);
std::filesystem::path creatureFileName(int stage);

}  // namespace autoplay
