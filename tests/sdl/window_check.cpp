// A small program on the real SDL backend for the end-to-end test: it opens
// the window, shows a known picture, plays the WAV file it is given once,
// and runs frames until the window is closed or Escape is held.
//
// It tells the test how far it got on standard output: "shown" and the
// renderer's name after the first picture is presented, "played" once the
// sound has ended.
#include <cstdio>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

// Left half red, right half blue, a green box and a white one.
void drawKnownPicture() {
    platform::clearScreen();
    platform::drawBox(0, 0, 320, 480, platform::colourOf(255, 0, 0), 1);
    platform::drawBox(320, 0, 640, 480, platform::colourOf(0, 0, 255), 1);
    platform::drawBox(100, 100, 220, 160, platform::colourOf(0, 255, 0), 1);
    platform::drawBox(600, 440, 640, 480, platform::colourOf(255, 255, 255), 1);
}

void tell(const char* what, const char* detail = "") {
    std::printf("%s%s%s\n", what, detail[0] != '\0' ? " " : "", detail);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    platform::setWindowTitle("Vesk Mirel");
    platform::setScreenMode(640, 480, 16, 60);
    platform::setWindowMode(1);
    if (platform::startLibrary() != 0) {
        return -1;
    }
    platform::setTransparentColour(255, 0, 255);
    platform::drawToBackBuffer();
    drawKnownPicture();
    platform::flipScreen();
    tell("shown", platform::sdl::presenterName());

    const int sound = platform::loadSound(argc > 1 ? argv[1] : "", 3);
    platform::setSoundVolume(255, sound);
    platform::playSound(sound, platform::PlayOnce, 1);
    bool played = false;
    while (platform::processMessages() == 0 && platform::keyDown(platform::KeyEscape) == 0) {
        platform::flipScreen();
        platform::wait(16);
        if (!played && platform::soundPlaying(sound) != 1) {
            played = true;
            tell("played");
        }
    }
    platform::endLibrary();
    return 0;
}
