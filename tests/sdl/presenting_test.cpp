// Presenting on the CPU: the back buffer widened to the window's pixel format
// and scaled by whole steps in one pass, checked pixel by pixel against
// SDL's own colour mapping, in memory and in a window of SDL's dummy video
// driver (whose frame buffer is plain memory).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core.h"
#include "platform/sdl/scaled_copy.h"
#include "tests/sdl/dummy_video.h"

namespace sdl_test {
namespace {

using platform::core::ScreenHeight;
using platform::core::ScreenWidth;

// Every RGB565 value shows up somewhere: neighbouring pixels differ.
void drawEveryColour() {
    uint16_t* pixels = platform::core::backBuffer();
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
        pixels[i] = static_cast<uint16_t>(i * 40503u);
}

// What SDL itself makes of a back buffer pixel in the format: each channel
// widened to 8 bits by repeating its top bits.
Uint32 mapped(const SDL_PixelFormat* format, uint16_t colour) {
    const int red = colour >> 11;
    const int green = (colour >> 5) & 63;
    const int blue = colour & 31;
    return SDL_MapRGB(format, static_cast<Uint8>(red << 3 | red >> 2),
                      static_cast<Uint8>(green << 2 | green >> 4),
                      static_cast<Uint8>(blue << 3 | blue >> 2));
}

Uint32 pixelAt(const uint8_t* pixels, int pitch, int bytes, int x, int y) {
    Uint32 value = 0;
    std::memcpy(&value, pixels + y * pitch + x * bytes, static_cast<size_t>(bytes));
    return value;
}

// "" when the picture sits at (left, top) at the scale in the pixels, with
// `outside` everywhere else; else the first pixel that differs.
std::string differenceFromScaled(const uint8_t* pixels, int pitch, const SDL_PixelFormat* format,
                                 int width, int height, int left, int top, int scale,
                                 Uint32 outside) {
    const uint16_t* picture = platform::core::backBuffer();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int pictureX = (x - left) / scale;
            const int pictureY = (y - top) / scale;
            const bool inside =
                x >= left && y >= top && pictureX < ScreenWidth && pictureY < ScreenHeight;
            const Uint32 wanted =
                inside ? mapped(format, picture[pictureY * ScreenWidth + pictureX]) : outside;
            const Uint32 seen = pixelAt(pixels, pitch, format->BytesPerPixel, x, y);
            if (seen != wanted) {
                return "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                       std::to_string(seen) + " instead of " + std::to_string(wanted);
            }
        }
    }
    return "";
}

struct CopyCase {
    Uint32 format;
    int scale;
};

std::ostream& operator<<(std::ostream& out, const CopyCase& copy) {
    return out << SDL_GetPixelFormatName(copy.format) << " x" << copy.scale;
}

class ScaledCopy : public ::testing::TestWithParam<CopyCase> {};

// Into rows longer than the picture (a pitch with room to spare), whose
// spare bytes stay as they were.
TEST_P(ScaledCopy, WritesEveryPixelWidenedAndScaledAndNothingElse) {
    const CopyCase& copy = GetParam();
    SDL_PixelFormat* format = SDL_AllocFormat(copy.format);
    ASSERT_NE(format, nullptr);
    drawEveryColour();
    const int width = ScreenWidth * copy.scale + 3;
    const int height = ScreenHeight * copy.scale;
    const int pitch = width * format->BytesPerPixel;
    constexpr uint8_t Spare = 0xAB;
    std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * static_cast<size_t>(height), Spare);

    if (copy.format == SDL_PIXELFORMAT_RGB565) {
        platform::sdl::copyScaled565(platform::core::backBuffer(), ScreenHeight, pixels.data(),
                                     pitch, copy.scale);
    } else {
        platform::sdl::WideLayout layout;
        ASSERT_TRUE(platform::sdl::wideLayoutOf(copy.format, layout));
        platform::sdl::copyScaledWide(platform::core::backBuffer(), ScreenHeight, layout,
                                      pixels.data(), pitch, copy.scale);
    }
    Uint32 spare = 0;
    std::memset(&spare, Spare, static_cast<size_t>(format->BytesPerPixel));
    EXPECT_EQ(
        differenceFromScaled(pixels.data(), pitch, format, width, height, 0, 0, copy.scale, spare),
        "");
    SDL_FreeFormat(format);
}

INSTANTIATE_TEST_SUITE_P(
    FormatsAndScales, ScaledCopy,
    ::testing::Values(CopyCase{SDL_PIXELFORMAT_RGB888, 1}, CopyCase{SDL_PIXELFORMAT_RGB888, 2},
                      CopyCase{SDL_PIXELFORMAT_RGB888, 3}, CopyCase{SDL_PIXELFORMAT_RGB888, 4},
                      CopyCase{SDL_PIXELFORMAT_RGB888, 5}, CopyCase{SDL_PIXELFORMAT_ARGB8888, 2},
                      CopyCase{SDL_PIXELFORMAT_ABGR8888, 3}, CopyCase{SDL_PIXELFORMAT_BGRX8888, 1},
                      CopyCase{SDL_PIXELFORMAT_RGB565, 1}, CopyCase{SDL_PIXELFORMAT_RGB565, 3}));

TEST(WideLayout, OnlyThirtyTwoBitRgbIsWrittenDirectly) {
    platform::sdl::WideLayout layout;
    for (Uint32 format : {Uint32{SDL_PIXELFORMAT_RGB565}, Uint32{SDL_PIXELFORMAT_RGB24},
                          Uint32{SDL_PIXELFORMAT_ARGB2101010}, Uint32{SDL_PIXELFORMAT_YV12}}) {
        EXPECT_FALSE(platform::sdl::wideLayoutOf(format, layout)) << SDL_GetPixelFormatName(format);
    }
}

using DummyWindowPresent = DummyVideo;

// The window's frame buffer holds the picture after a flip: at 1x, and
// after the window grew, twice as large between black bars.
TEST_F(DummyWindowPresent, FlipWritesThePictureIntoTheWindowsFrameBuffer) {
    SDL_Window* window = platform::sdl::window();
    EXPECT_STREQ(platform::sdl::presenterName(), "software");
    drawEveryColour();
    for (const auto& [width, height, left, top, scale] :
         {std::tuple{640, 480, 0, 0, 1}, std::tuple{1400, 1000, 60, 20, 2},
          std::tuple{700, 500, 30, 10, 1}}) {
        SDL_SetWindowSize(window, width, height);
        platform::processMessages();
        platform::flipScreen();
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->w, width);
        EXPECT_EQ(differenceFromScaled(static_cast<const uint8_t*>(surface->pixels), surface->pitch,
                                       surface->format, width, height, left, top, scale,
                                       SDL_MapRGB(surface->format, 0, 0, 0)),
                  "")
            << width << " x " << height;
    }
}

// Later flips write only the rows that changed: the frame buffer is
// painted white behind the presenter's back, and after the flip the picture
// shows in the changed rows alone; a flip that changed nothing writes
// nothing.
TEST_F(DummyWindowPresent, LaterFlipsWriteOnlyTheRowsThatChanged) {
    SDL_Window* window = platform::sdl::window();
    SDL_SetWindowSize(window, 700, 500);
    platform::processMessages();
    drawEveryColour();
    platform::flipScreen();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    const Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    const auto rowsWritten = [&] {
        std::vector<int> rows;
        for (int y = 0; y < ScreenHeight; ++y) {
            const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
            const Uint32 wanted =
                mapped(surface->format, platform::core::backBuffer()[y * ScreenWidth]);
            if (pixelAt(pixels, surface->pitch, surface->format->BytesPerPixel, 30, 10 + y) ==
                    wanted &&
                wanted != white) {
                rows.push_back(y);
            }
        }
        return rows;
    };

    SDL_FillRect(surface, nullptr, white);
    platform::flipScreen();
    EXPECT_EQ(rowsWritten(), std::vector<int>{});

    const std::vector<int> changed = {0, 100, 101, 102, 250, 479};
    uint16_t* pixels = platform::core::backBuffer();
    for (const int row : changed) {
        pixels[row * ScreenWidth] = static_cast<uint16_t>(pixels[row * ScreenWidth] ^ 0x0821);
    }
    platform::flipScreen();
    EXPECT_EQ(rowsWritten(), changed);
}

// Later flips show what changed; a window uncovered (its content lost) gets
// everything again, the black around the picture too.
TEST_F(DummyWindowPresent, LaterFlipsShowWhatChangedAndAnUncoveredWindowWhole) {
    SDL_Window* window = platform::sdl::window();
    SDL_SetWindowSize(window, 700, 500);
    platform::processMessages();
    drawEveryColour();
    platform::flipScreen();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    const auto showsBackBuffer = [&] {
        return differenceFromScaled(static_cast<const uint8_t*>(surface->pixels), surface->pitch,
                                    surface->format, 700, 500, 30, 10, 1,
                                    SDL_MapRGB(surface->format, 0, 0, 0));
    };

    uint16_t* pixels = platform::core::backBuffer();
    for (const int row : {0, 100, 101, 102, 250, 479}) {
        std::fill_n(pixels + row * ScreenWidth + row % 7, 5, uint16_t{0xF800});
    }
    platform::flipScreen();
    EXPECT_EQ(showsBackBuffer(), "");

    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    platform::processMessages();
    platform::flipScreen();
    EXPECT_EQ(showsBackBuffer(), "");
}

}  // namespace
}  // namespace sdl_test
