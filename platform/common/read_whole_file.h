// Reading a whole file into memory, up to a limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::common {

// False when the file cannot be opened or read, or holds more than maxBytes.
bool readWholeFile(const char* path, size_t maxBytes, std::vector<uint8_t>& bytes);

}  // namespace platform::common
