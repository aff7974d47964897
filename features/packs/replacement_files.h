// A stage pack's own pictures and sounds (docs/pack-format.md): files of the
// pack's folder named exactly as a picture or sound of the catalogue
// (game/data_files.h), loaded in place of data/'s while the pack is played.
// Fixed arrays, no heap.
#pragma once

#include <cstdint>
#include <string>

constexpr int MaxReplacementFolderBytes = 1024;

struct Replacements {
    // Bit e: catalogue entry e is the pack's own, counting the sheets, then
    // the whole pictures, then the sounds, in data_files' order.
    uint32_t files;
    char folder[MaxReplacementFolderBytes];
};

// Looks for the catalogue's names among the entries of `folder`, exactly as
// they are written (another case or any other name is no replacement), and
// loads each one found as the game loads its own. False when one does not
// load whole, or the folder's path is too long; then `message` has one line
// for each: "FOLDER/block.png: ...".
bool findReplacements(const std::string& folder, Replacements& found, std::string& message);

// Room for a pack's folder, a '/' and the longest name of the catalogue.
constexpr int MaxPlayedPathBytes = MaxReplacementFolderBytes + 64;

// The file the game loads for the catalogue's `name` ("data/block.png"): the
// played pack's own when it has one, written into `path`, else `name` itself.
const char* playedFile(const char* name, char (&path)[MaxPlayedPathBytes]);
