#include "platform/common/read_whole_file.h"

#include <cstdio>

// Where the file tells its size (a regular file), the bytes go into one
// buffer of that size, and a file larger than maxBytes is refused unread.
bool platform::common::readWholeFile(const char* path, size_t maxBytes,
                                     std::vector<uint8_t>& bytes) {
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return false;
    bytes.clear();
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    std::rewind(file);
    if (size > 0 && static_cast<unsigned long>(size) > maxBytes) {
        std::fclose(file);
        return false;
    }
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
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
