// SDL's own count of the memory it allocated and has not freed: once the
// game has ended the library, it is what a bare start and end of SDL leave,
// so nothing that SDL made for the game (the window's surfaces, the audio
// device and its stream, pads, the event queue's entries) outlives it. An
// independent check beside the leak judge of the programs that tests start.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/tone_wav.h"

namespace sdl_test {
namespace {

// Everything the game asks of SDL: the window presented at two sizes and
// in full screen, a sound played, a pad plugged in and out, messages read.
void playWithTheLibrary(const std::string& wavPath) {
    platform::setWindowTitle("Vesk Mirel");
    platform::setScreenMode(640, 480, 16, 60);
    platform::setWindowMode(1);
    ASSERT_EQ(platform::startLibrary(), 0);
    const int sound = platform::loadSound(wavPath.c_str(), 3);
    platform::playSound(sound, 0, 1);
    const int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    for (int frame = 0; frame < 10; ++frame) {
        if (frame == 3) SDL_SetWindowSize(platform::sdl::window(), 1300, 980);
        if (frame == 5) platform::sdl::toggleFullScreen();
        if (frame == 7) SDL_JoystickDetachVirtual(pad);
        platform::processMessages();
        platform::readPad();
        platform::flipScreen();
    }
    platform::endLibrary();
}

TEST(LibraryMemory, EndingTheLibraryLeavesWhatABareStartAndEndOfSdlLeave) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string wavPath =
        ::testing::TempDir() + "vesk_memory_tone_" + std::to_string(getpid()) + ".wav";
    ASSERT_TRUE(writeToneWav(wavPath, Tone{440, 200, 8000}));

    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER),
              0);
    SDL_Quit();
    const int bare = SDL_GetNumAllocations();
    playWithTheLibrary(wavPath);
    EXPECT_EQ(SDL_GetNumAllocations(), bare);
    std::remove(wavPath.c_str());
}

}  // namespace
}  // namespace sdl_test
