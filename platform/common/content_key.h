// Telling loads of the same content apart from loads of new content.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::common {

// A short text naming the bytes: their size and a 64-bit hash of them.
std::string contentKey(const std::vector<uint8_t>& bytes);

}  // namespace platform::common
