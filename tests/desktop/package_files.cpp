#include "tests/desktop/package_files.h"

#include <png.h>

#include <cstdlib>
#include <sstream>

namespace desktop_test {

std::filesystem::path stagingRoot() { return std::filesystem::path(VESK_PACKAGE_OUT) / "root"; }

std::filesystem::path debianPackage() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(VESK_PACKAGE_OUT) / "deb", error)) {
        if (entry.path().extension() == ".deb") return entry.path();
    }
    return {};
}

bool toolFound(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::error_code error;
        if (!folder.empty() &&
            std::filesystem::is_regular_file(std::filesystem::path(folder) / tool, error))
            return true;
    }
    return false;
}

test_support::Finished run(const std::vector<std::string>& arguments) {
    return test_support::runProgram(arguments, {}, {}, 240000);
}

Png readPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
    image.format = PNG_FORMAT_ARGB;
    std::vector<uint8_t> argb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr) == 0) return {};
    Png png{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    for (size_t i = 0; i + 3 < argb.size(); i += 4) {
        png.pixels.push_back(uint32_t{argb[i]} << 24 | uint32_t{argb[i + 1]} << 16 |
                             uint32_t{argb[i + 2]} << 8 | argb[i + 3]);
    }
    return png;
}

}  // namespace desktop_test
