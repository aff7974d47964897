#include "tests/game_e2e/title_screen.h"

#include <png.h>

#include <cstdlib>

namespace game_e2e {

bool closeTo(uint32_t seen, uint32_t wanted) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int difference =
            static_cast<int>((seen >> shift) & 0xff) - static_cast<int>((wanted >> shift) & 0xff);
        if (std::abs(difference) > 8) return false;
    }
    return true;
}

Picture titlePicture(const char* pngFile) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, pngFile) == 0) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return {};
    if (image.width != ScreenWidth || image.height != ScreenHeight) return {};
    Picture picture;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        picture.push_back(uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    }
    return picture;
}

bool showsTitle(const Picture& seen, const Picture& title) {
    if (seen.size() < title.size()) return false;
    for (size_t i = 0; i < title.size(); ++i) {
        if (!closeTo(seen[i], title[i])) return false;
    }
    return true;
}

}  // namespace game_e2e
