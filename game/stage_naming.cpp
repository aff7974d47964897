#include "game/stage_naming.h"

#include <algorithm>
#include <cstdio>

#include "platform/player_files.h"

namespace {

// Stage files are 225 small numbers: anything larger is no stage file.
constexpr size_t MaxHashedBytes = 1u << 20;

}  // namespace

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
    uint32_t hash = 2166136261u;
    for (const char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

uint32_t stageFileHash(const std::string& path) {
    std::string bytes;
    return platform::readWholeFile(path, MaxHashedBytes, bytes) ? stageBytesHash(bytes) : 0;
}

uint64_t stageSetHash(const uint32_t* stageHashes, int count) {
    uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < count; ++i) {
        const uint32_t fileHash = stageHashes[i];
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (fileHash >> shift) & 0xff;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

bool packFolderNameFits(const std::string& name, std::string& why) {
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == ' ' || c == '-' || c == '_' || c == '.';
    });
    if (name.empty() || name.size() > MaxPackFolderName || !plain || name[0] == '.' ||
        name[0] == ' ' || name.back() == ' ' || name.find("..") != std::string::npos) {
        why =
            "a pack folder's name is 1 to 40 letters, digits, spaces, '-', '_' and '.', "
            "not starting with '.' or a space, not ending with a space, without '..'";
        return false;
    }
    return true;
}
