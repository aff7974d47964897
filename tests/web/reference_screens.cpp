#include "tests/web/reference_screens.h"

#include <png.h>

#include <filesystem>

#include "game/game_flow.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace web_test {
namespace {

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr int DigitSize = 8;

// The 16-bit screen's colour as 8 bits a channel, each widened by repeating
// its top bits.
uint32_t widen(uint16_t rgb565) {
    const uint32_t red = (rgb565 >> 11) & 31;
    const uint32_t green = (rgb565 >> 5) & 63;
    const uint32_t blue = rgb565 & 31;
    return (red << 3 | red >> 2) << 16 | (green << 2 | green >> 4) << 8 | (blue << 3 | blue >> 2);
}

Picture framebufferPicture() {
    Picture picture{ScreenWidth, ScreenHeight, {}};
    const uint16_t* pixels = headless::framebuffer();
    picture.pixels.reserve(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
        picture.pixels.push_back(widen(pixels[i]));
    }
    return picture;
}

// Presses start once the first Title frame is on screen, keeps every
// picture wanted and ends the run after the first Play frame.
struct Recording {
    ReferenceScreens screens;
    int flips = 0;
};

int startAfterFirstFlip(void* context) {
    return static_cast<Recording*>(context)->flips > 0 ? platform::PadStart : 0;
}

void keepTitleAndIntro(void* context) {
    auto* recording = static_cast<Recording*>(context);
    ++recording->flips;
    if (recording->flips == 1) {
        recording->screens.title = framebufferPicture();
    } else if (recording->flips == 2) {
        recording->screens.intro = framebufferPicture();
    }
}

void keepFirstPlayFrame(void* context, const PlayFrameView&) {
    auto* recording = static_cast<Recording*>(context);
    if (recording->screens.play.pixels.empty()) {
        recording->screens.play = framebufferPicture();
    }
}

bool untilFirstPlayFrame(void* context) {
    return static_cast<Recording*>(context)->screens.play.pixels.empty();
}

}  // namespace

Picture readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        return {};
    }
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        picture.pixels.push_back(uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    }
    return picture;
}

ReferenceScreens drawReferenceScreens(const std::string& dataFolder) {
    std::filesystem::create_directory_symlink(dataFolder, "data");
    Recording recording;
    headless::reset();
    headless::setPadSource(startAfterFirstFlip, &recording);
    headless::setFlipHook(keepTitleAndIntro, &recording);
    const GameHooks hooks{&recording, nullptr, keepFirstPlayFrame, untilFirstPlayFrame};
    runGame(WindowModeWindowed, &hooks);
    headless::reset();
    std::filesystem::remove("data");
    return recording.screens;
}

std::vector<Picture> panelDigits(const std::string& dataFolder) {
    const Picture sheet = readPng(dataFolder + "/number.png");
    std::vector<Picture> digits;
    if (sheet.width < 10 * DigitSize || sheet.height < DigitSize) {
        return digits;
    }
    for (int digit = 0; digit < 10; ++digit) {
        Picture cell{DigitSize, DigitSize, {}};
        for (int y = 0; y < DigitSize; ++y) {
            for (int x = 0; x < DigitSize; ++x) {
                cell.pixels.push_back(sheet.at(digit * DigitSize + x, y));
            }
        }
        digits.push_back(cell);
    }
    return digits;
}

}  // namespace web_test
