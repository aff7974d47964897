/*
 * Plays the real game on the headless backend and copies chosen frames out of its framebuffer.
 * Each drawing function points the backend's hooks at a local struct, makes the data folder
 * reachable as "data", and runs the game until a hook ends it. The hooks count flips to tell which
 * screen is showing, so they depend on the order in which the game flips its frames. The link, the
 * environment variable and the backend are process-wide, so these runs cannot overlap. panelDigits
 * needs no run: it cuts its pictures from an image file.
 */
#include "tests/web/reference_screens.h"

#include <cstdlib>
#include <filesystem>

#include "app/whole_game.h"
#include "game/flow/game_flow.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace web_test {
namespace {

using test_support::readPng;

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;
constexpr int DigitSize = 8;

// Makes a copy widened from 16-bit colour, so frames drawn later do not change a picture already
// kept.
Picture framebufferPicture() {
    Picture picture{ScreenWidth, ScreenHeight, {}};
    const uint16_t* pixels = headless::framebuffer();
    picture.pixels.reserve(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
        picture.pixels.push_back(test_support::widenRgb565(pixels[i]));
    }
    return picture;
}

// Presses start once the first Title frame is on screen, keeps every
// picture wanted and ends the run after the first Play frame.
struct Recording {
    ReferenceScreens screens;
    int flips = 0;
};

// No button is down until the first flip, which keeps input out of the first Title frame; from
// then on Start is reported at each call.
int startAfterFirstFlip(void* context) {
    return static_cast<Recording*>(context)->flips > 0 ? platform::PadStart : 0;
}

void keepTitleAndIntro(void* context) {
    auto* recording = static_cast<Recording*>(context);
    ++recording->flips;
    // Flip 1 is the Title and flip 2 the Stage intro. Later flips are only counted, as the Play
    // picture comes from keepFirstPlayFrame.
    if (recording->flips == 1) {
        recording->screens.title = framebufferPicture();
    } else if (recording->flips == 2) {
        recording->screens.intro = framebufferPicture();
    }
}

void keepFirstPlayFrame(void* context, const PlayFrameView&) {
    auto* recording = static_cast<Recording*>(context);
    // An empty pixel list means "not taken yet", here and in untilFirstPlayFrame, so the picture
    // must not be filled in beforehand.
    if (recording->screens.play.pixels.empty()) {
        recording->screens.play = framebufferPicture();
    }
}

// True while the run should go on, which is until keepFirstPlayFrame has stored its picture.
bool untilFirstPlayFrame(void* context) {
    return static_cast<Recording*>(context)->screens.play.pixels.empty();
}

// Keeps the first picture flipped and closes the window.
void keepFirstFlip(void* context) {
    auto* picture = static_cast<Picture*>(context);
    // The check keeps the first picture even if the game flips again before it acts on the closed
    // window.
    if (picture->pixels.empty()) *picture = framebufferPicture();
    headless::closeWindow();
}

// Presses the key after the first Title frame and keeps the frame after.
struct KeyedScreen {
    int key;
    int flips = 0;
    Picture picture;
};

void keepScreenAfterKey(void* context) {
    auto* screen = static_cast<KeyedScreen*>(context);
    // At flip 1 the Title has just been shown, so the key goes down for the frame after it; flip 2
    // then shows the screen the key opened.
    if (++screen->flips == 1) {
        headless::setKey(screen->key, true);
        return;
    }
    screen->picture = framebufferPicture();
    headless::closeWindow();
}

// Runs the game with `data` beside the working folder and the player's data
// folder under `playerHome`.
void runWithPlayerHome(const std::string& dataFolder, const std::string& playerHome) {
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string dataHomeBefore = before != nullptr ? before : "";
    setenv("XDG_DATA_HOME", playerHome.c_str(), 1);
    // Throws if "data" already exists in the working folder.
    std::filesystem::create_directory_symlink(dataFolder, "data");
    runWholeGame(WindowModeWindowed);
    headless::reset();
    // Removes the link alone; the folder it points to is left as it was.
    std::filesystem::remove("data");
    // A variable that was not set is unset again, since set-but-empty is a different state.
    if (before != nullptr) {
        setenv("XDG_DATA_HOME", dataHomeBefore.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace

// Unlike the other two drawing functions, this one leaves XDG_DATA_HOME as the caller has it.
ReferenceScreens drawReferenceScreens(const std::string& dataFolder) {
    std::filesystem::create_directory_symlink(dataFolder, "data");
    Recording recording;
    headless::reset();
    headless::setPadSource(startAfterFirstFlip, &recording);
    headless::setFlipHook(keepTitleAndIntro, &recording);
    const GameHooks hooks{&recording, nullptr, keepFirstPlayFrame, untilFirstPlayFrame};
    runWholeGame(WindowModeWindowed, &hooks);
    headless::reset();
    std::filesystem::remove("data");
    return recording.screens;
}

// The editor asked for opens at the first Title before it flips anything.
Picture drawNewEditorScreen(const std::string& dataFolder, const std::string& playerHome) {
    Picture screen;
    headless::reset();
    headless::setFlipHook(keepFirstFlip, &screen);
    platform::askForEditor();
    runWithPlayerHome(dataFolder, playerHome);
    return screen;
}

Picture drawScreenOpenedBy(int key, const std::string& dataFolder, const std::string& playerHome) {
    KeyedScreen screen{key, 0, Picture{}};
    headless::reset();
    headless::setFlipHook(keepScreenAfterKey, &screen);
    runWithPlayerHome(dataFolder, playerHome);
    return screen.picture;
}

// Digit d starts at column 8 * d of the top row, so 7 covers columns 56 to 63. A sheet smaller
// than 80 x 8 gives an empty list, which callers must check for.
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
