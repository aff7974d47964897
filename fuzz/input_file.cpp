/*
 * Picks one path on the first call and rewrites that file on each later one, so the previous input
 * is lost while the returned pointer stays valid.
 */
#include "fuzz/input_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string path;

void removeInputFile() { std::remove(path.c_str()); }

}  // namespace

const char* fuzz::inputFile(const std::vector<uint8_t>& bytes) {
    if (path.empty()) {
        const std::string name = "vesk_fuzz_input_" + std::to_string(getpid());
        path = (std::filesystem::temp_directory_path() / name).string();
        std::atexit(removeInputFile);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    // Buffered bytes may fail to be written only at fclose.
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path.c_str();
}
