// The window icon: the PNG the program handed over, decoded through
// libpng's simplified reader (which keeps its error jumps to itself).
#include "platform/program_icon.h"

#include <png.h>

#include <vector>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

constexpr unsigned MaxIconSide = 256;

// Only the pointer is kept, so the caller's bytes must stay valid until showProgramIcon has run.
const unsigned char* iconPng = nullptr;
int iconPngSize = 0;

}  // namespace

void showProgramIcon(SDL_Window* window) {
    if (iconPng == nullptr || iconPngSize <= 0) {
        return;
    }
    png_image image{};
    // libpng checks the version before reading, so it has to be set first.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, iconPng, static_cast<size_t>(iconPngSize)) == 0) {
        return;
    }
    // Only the PNG's header has been read so far, so an oversized picture is refused before its
    // pixels are allocated; at most 256 x 256 x 4 = 262144 bytes are. Leaving here needs
    // png_image_free, whereas png_image_finish_read releases the image itself, even on failure.
    if (image.width > MaxIconSide || image.height > MaxIconSide) {
        png_image_free(&image);
        return;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        return;
    }
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    // The surface borrows rgba's pixels, so rgba must outlive it. SDL_SetWindowIcon takes its own
    // copy, which lets both go afterwards.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace platform::sdl

void platform::setProgramIcon(const unsigned char* png, int size) {
    sdl::iconPng = png;
    sdl::iconPngSize = size;
}
