/*
 * Builds the bytes of a fixture in memory and writes them out in one go. Text and WAV files end in
 * writeBytes, which makes the folders first; writePng makes them itself and leaves the encoding to
 * platform::common. The WAV header is put together field by field with putText and putLittle.
 */
#include "tests/support/fixture_files.h"

#include <filesystem>
#include <fstream>

#include "platform/common/png_io.h"

namespace {

// Success is judged by the error code, since create_directories also returns false for a folder
// that already exists. A bare file name has no parent and passes.
bool makeParentFolders(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    return !error;
}

// Lowest byte first, as WAV wants it: 0x1234 in 2 bytes becomes 34 12.
void putLittle(std::vector<uint8_t>& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putText(std::vector<uint8_t>& bytes, const char* text) {
    for (; *text; ++text) bytes.push_back(static_cast<uint8_t>(*text));
}

}  // namespace

bool test_support::writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!makeParentFolders(path)) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

bool test_support::writeText(const std::string& path, const std::string& text) {
    return writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool test_support::writePng(const std::string& path, int width, int height,
                            const std::vector<uint8_t>& rgb) {
    // The encoder gets only a pointer, so the size must be right here: 2 x 2 pixels need 12 bytes.
    if (rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) return false;
    return makeParentFolders(path) &&
           platform::common::writePng(path.c_str(), width, height, rgb.data());
}

bool test_support::writeWav(const std::string& path, int rate, int channels, int bits,
                            const std::vector<int16_t>& samples) {
    const int bytesPerSample = bits / 8;
    const auto dataSize =
        static_cast<uint32_t>(samples.size() * static_cast<size_t>(bytesPerSample));
    std::vector<uint8_t> bytes;
    putText(bytes, "RIFF");
    // Counts all that follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
    // header, the data and its padding. Three data bytes give 36 + 3 + 1 = 40.
    putLittle(bytes, 36 + dataSize + (dataSize & 1), 4);
    putText(bytes, "WAVE");
    putText(bytes, "fmt ");
    putLittle(bytes, 16, 4);
    putLittle(bytes, 1, 2);
    putLittle(bytes, static_cast<uint32_t>(channels), 2);
    putLittle(bytes, static_cast<uint32_t>(rate), 4);
    putLittle(bytes, static_cast<uint32_t>(rate * channels * bytesPerSample), 4);
    putLittle(bytes, static_cast<uint32_t>(channels * bytesPerSample), 2);
    putLittle(bytes, static_cast<uint32_t>(bits), 2);
    putText(bytes, "data");
    putLittle(bytes, dataSize, 4);
    for (const int16_t sample : samples) {
        // 8-bit WAV samples are unsigned: -32768 becomes 0, 0 becomes 128 and 32767 becomes 255.
        if (bits == 8)
            bytes.push_back(static_cast<uint8_t>((sample >> 8) + 128));
        else
            putLittle(bytes, static_cast<uint16_t>(sample), 2);
    }
    // Chunks are padded to an even length; dataSize itself leaves the padding out.
    if (dataSize & 1) bytes.push_back(0);
    return writeBytes(path, bytes);
}
