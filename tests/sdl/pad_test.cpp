// The game pad's bits, read through SDL's game controller API from a
// virtual controller attached while the game runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/sdl/dummy_video.h"

namespace sdl_test {
namespace {

using platform::PadDown;
using platform::PadLeft;
using platform::PadRight;
using platform::PadStart;
using platform::PadUp;

class VirtualPad : public DummyVideo {
protected:
    void SetUp() override {
        DummyVideo::SetUp();
        attach();
    }

    void attach() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        padIndex = index;
    }

    void detach() {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        ASSERT_EQ(SDL_JoystickDetachVirtual(padIndex), 0) << SDL_GetError();
    }

    // The bits the game reads once SDL has seen the virtual pad's state.
    static int padAfterMessages() {
        EXPECT_EQ(platform::processMessages(), 0);
        return platform::readPad();
    }

    SDL_Joystick* joystick = nullptr;
    int padIndex = -1;
};

struct StickCase {
    Sint16 x;
    Sint16 y;
    int bits;
};

// 35 % of 32767 is 11468.45: 11468 stays in the dead zone, 11469 leaves it.
constexpr StickCase StickCases[] = {
    {0, 0, 0},
    {11468, 0, 0},
    {11469, 0, PadRight},
    {-11468, 0, 0},
    {-11469, 0, PadLeft},
    {0, 11468, 0},
    {0, 11469, PadDown},
    {0, -11469, PadUp},
    {32767, 32767, PadRight | PadDown},
    {-32768, -32768, PadLeft | PadUp},
    {11469, -32768, PadRight | PadUp},
    {-11468, -11469, PadUp},
};

TEST_F(VirtualPad, StickBeyondTheDeadZoneGivesDirections) {
    for (const StickCase& stick : StickCases) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, stick.x);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, stick.y);
        EXPECT_EQ(padAfterMessages(), stick.bits) << "stick at " << stick.x << ", " << stick.y;
    }
}

struct ButtonCase {
    SDL_GameControllerButton button;
    int bits;
};

constexpr ButtonCase ButtonCases[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadUp},
    {SDL_CONTROLLER_BUTTON_A, PadStart},
    {SDL_CONTROLLER_BUTTON_B, 0},
    {SDL_CONTROLLER_BUTTON_START, 0},
};

TEST_F(VirtualPad, DpadAndSouthButtonGiveTheirBits) {
    for (const ButtonCase& press : ButtonCases) {
        SDL_JoystickSetVirtualButton(joystick, press.button, SDL_PRESSED);
        EXPECT_EQ(padAfterMessages(), press.bits) << SDL_GameControllerGetStringForButton(press.button);
        SDL_JoystickSetVirtualButton(joystick, press.button, SDL_RELEASED);
        EXPECT_EQ(padAfterMessages(), 0);
    }
}

TEST_F(VirtualPad, StickDpadAndKeyboardAddUp) {
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    pushKey(SDL_SCANCODE_Z, true);
    EXPECT_EQ(padAfterMessages(), PadRight | PadLeft | PadStart);
}

TEST_F(VirtualPad, PadUnpluggedAndPluggedAgainIsFollowed) {
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    ASSERT_EQ(padAfterMessages(), PadStart);
    detach();
    EXPECT_EQ(padAfterMessages(), 0);
    attach();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_PRESSED);
    EXPECT_EQ(padAfterMessages(), PadUp);
}

// Pads SDL knows no mapping for are described in a mapping file beside the
// data directory, which the game reads at start.
class MappingFile : public DummyVideo {
protected:
    void SetUp() override {
        home = std::filesystem::current_path();
        const auto folder = std::filesystem::temp_directory_path() / ("vesk_pad_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        DummyVideo::TearDown();
        const auto folder = std::filesystem::current_path();
        std::filesystem::current_path(home);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path home;
};

TEST_F(MappingFile, IsReadAtStart) {
    constexpr const char* Guid = "03000000aaaa0000bbbb000000000000";
    std::FILE* file = std::fopen("gamecontrollerdb.txt", "w");
    ASSERT_NE(file, nullptr);
    std::fprintf(file, "# a pad of our own\n%s,Odd Pad,a:b1,b:b0,leftx:a1,lefty:a0,platform:%s,\n", Guid,
                 SDL_GetPlatform());
    std::fclose(file);

    ASSERT_NO_FATAL_FAILURE(startOn("dummy"));
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(Guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Odd Pad,a:b1"), std::string::npos) << mapping;
    SDL_free(mapping);
}

}  // namespace
}  // namespace sdl_test
