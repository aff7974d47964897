// How stage files and stage packs' folders are named, and how stage files
// are known by their bytes: the maze and the
// creature file of stage N of a folder ("stage07.txt", "estage07.txt"), the
// hash of one file (as a replay's `stages` line gives it) and the hash of a
// whole set (by which the scores keep its high score). The shipped stages,
// the packs, the replays and the scores all name and hash them here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A stage set holds 1 to this many stages.
constexpr int MaxStages = 99;

// The two files of a stage.
enum class StageFile { Maze, Creatures };

// "stage07.txt" or "estage07.txt" for stage 7 (1..MaxStages).
std::string stageFileName(StageFile kind, int stage);
// That file in `folder`: "FOLDER/stage07.txt".
std::string stageFilePath(const std::string& folder, StageFile kind, int stage);

// A pack folder's name in the player's packs/ folder (and in a replay): 1 to
// this many bytes of letters, digits, spaces, '-', '_' and '.', not starting
// with '.' or a space, not ending with a space, without "..": it never leads
// out of packs/ and reads back from a replay's line as it was written.
constexpr size_t MaxPackFolderName = 40;
// Whether `name` may be a pack folder's name; when not, why.
bool packFolderNameFits(const std::string& name, std::string& why);

// FNV-1a (32 bits) of a stage file's bytes.
uint32_t stageBytesHash(std::string_view bytes);
// stageBytesHash of the file at `path`, 0 for a file that cannot be read.
uint32_t stageFileHash(const std::string& path);
// One hash for a whole stage set: FNV-1a (64 bits) over the files' own
// hashes, each low byte first, the mazes first, then the creature files.
uint64_t stageSetHash(const uint32_t* stageHashes, int count);
