#include "platform/common/read_whole_file.h"

#include <cstdio>

bool platform::common::readWholeFile(const char* path, size_t maxBytes, std::vector<uint8_t>& bytes) {
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return false;
    bytes.clear();
    uint8_t chunk[16384];
    bool fits = true;
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (got == 0) break;
        if (got > maxBytes - bytes.size()) {
            fits = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return fits && !failed;
}
