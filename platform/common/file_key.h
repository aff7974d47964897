// Telling a load of the same file with the same content apart from any
// other load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::common {

// A text naming the file by its full path (symbolic links and "." and ".."
// resolved) and its content (its size and a 64-bit hash of its bytes).
std::string fileKey(const char* path, const std::vector<uint8_t>& bytes);

}  // namespace platform::common
