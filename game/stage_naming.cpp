/*
 * Builds stage file names and paths, hashes stage files singly and as a set, and checks pack
 * folder names. A file's bytes become a 32-bit hash, and a list of those is chained into one
 * 64-bit hash, so the order of the list matters. Nothing is kept between calls.
 */
#include "game/stage_naming.h"

#include <algorithm>
#include <cstdio>

#include "game/fnv1a.h"
#include "game/grid_text.h"
#include "platform/player_files.h"

std::string stageFileName(StageFile kind, int stage) {
    char name[32];
    std::snprintf(name, sizeof name, "%sstage%02d.txt", kind == StageFile::Creatures ? "e" : "",
                  stage);
    return name;
}

std::string stageFilePath(const std::string& folder, StageFile kind, int stage) {
    return folder + "/" + stageFileName(kind, stage);
}

uint32_t stageBytesHash(std::string_view bytes) {
    return fnv1a::bytes32(bytes.data(), bytes.size());
}

uint32_t stageFileHash(const std::string& path) {
    std::string bytes;
    return platform::readWholeFile(path, MaxGridFileBytes, bytes) ? stageBytesHash(bytes) : 0;
}

uint64_t stageSetHash(const uint32_t* stageHashes, int count) {
    uint64_t hash = fnv1a::Start64;
    // Each step starts from the hash so far; a count of 0 gives Start64 itself.
    for (int i = 0; i < count; ++i) hash = fnv1a::word64(stageHashes[i], hash);
    return hash;
}

bool packFolderNameFits(const std::string& name, std::string& why) {
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == ' ' || c == '-' || c == '_' || c == '.';
    });
    // The empty test comes first because name[0] and name.back() need a character. "my.pack"
    // passes, "my..pack" does not.
    if (name.empty() || name.size() > MaxPackFolderName || !plain || name[0] == '.' ||
        name[0] == ' ' || name.back() == ' ' || name.find("..") != std::string::npos) {
        why =
            "a pack folder's name is 1 to 40 letters, digits, spaces, '-', '_' and '.', "
            "not starting with '.' or a space, not ending with a space, without '..'";
        return false;
    }
    return true;
}
