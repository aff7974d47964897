// The fuzzer's input as a file, for the loaders that read one by name.
#pragma once

#include <cstdint>
#include <vector>

namespace fuzz {

// Writes the bytes to this process's own file in the temporary folder
// (removed when the process ends) and returns its path.
const char* inputFile(const std::vector<uint8_t>& bytes);

}  // namespace fuzz
