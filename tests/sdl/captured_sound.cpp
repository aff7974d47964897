/*
 * Loads the whole capture into memory and takes its bytes as 16-bit samples in the machine's own
 * byte order.
 */
#include "tests/sdl/captured_sound.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace sdl_test {

std::vector<int16_t> readCapturedSamples(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // Halving rounds down, so an odd last byte is dropped: 5 bytes give 2 samples.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

}  // namespace sdl_test
