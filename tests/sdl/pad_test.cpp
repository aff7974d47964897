// The game pad's bits, read from SDL's virtual pads attached while the game
// runs: a game controller through its mapping, a joystick SDL knows no
// mapping for through its first stick, hat and button.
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

// One virtual pad attached while the game runs, to plug in and out again.
class AttachedPad : public DummyVideo {
protected:
    // Attaches a virtual pad of `type` with the controls given and opens it.
    void attachVirtual(SDL_JoystickType type, int axes, int buttons, int hats) {
        const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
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

class VirtualPad : public AttachedPad {
protected:
    void SetUp() override {
        DummyVideo::SetUp();
        attach();
    }

    void attach() {
        attachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                      SDL_CONTROLLER_BUTTON_MAX, 0);
    }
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
        EXPECT_EQ(padAfterMessages(), press.bits)
            << SDL_GameControllerGetStringForButton(press.button);
        SDL_JoystickSetVirtualButton(joystick, press.button, SDL_RELEASED);
        EXPECT_EQ(padAfterMessages(), 0);
    }
}

// Start and Pause bound to other buttons: each gives its bit or the pause
// key, the defaults nothing; a pressed button is taken once by its name.
TEST_F(VirtualPad, BoundStartAndPauseButtonsAndTheButtonPressed) {
    ASSERT_TRUE(platform::bindPadButtons("b", "start"));
    ASSERT_EQ(padAfterMessages(), 0);  // the pad opened: its presses come as events
    constexpr struct {
        SDL_GameControllerButton button;
        int bits;
        int pause;
        const char* name;
    } Cases[] = {{SDL_CONTROLLER_BUTTON_B, PadStart, 0, "b"},
                 {SDL_CONTROLLER_BUTTON_START, 0, 1, "start"},
                 {SDL_CONTROLLER_BUTTON_A, 0, 0, "a"},
                 {SDL_CONTROLLER_BUTTON_BACK, 0, 0, "back"}};
    for (const auto& press : Cases) {
        SDL_JoystickSetVirtualButton(joystick, press.button, SDL_PRESSED);
        EXPECT_EQ(padAfterMessages(), press.bits) << press.name;
        EXPECT_EQ(platform::keyDown(platform::KeyPause), press.pause) << press.name;
        EXPECT_EQ(platform::takePressedPadButton(), press.name);
        EXPECT_EQ(platform::takePressedPadButton(), "");
        SDL_JoystickSetVirtualButton(joystick, press.button, SDL_RELEASED);
        EXPECT_EQ(padAfterMessages(), 0);
    }
    EXPECT_FALSE(platform::bindPadButtons("no such button", "back"));
    ASSERT_TRUE(platform::bindPadButtons("a", "back"));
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

// A joystick SDL knows no mapping for: two axes, one hat, four buttons.
class PlainJoystick : public AttachedPad {
protected:
    void SetUp() override {
        DummyVideo::SetUp();
        attach();
    }

    void attach() {
        attachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1);
        ASSERT_FALSE(SDL_IsGameController(padIndex));
    }

    // Sets every control of the joystick: axes 0 and 1, hat 0, buttons 0-3.
    void set(Sint16 x, Sint16 y, Uint8 hat, int buttons) {
        SDL_JoystickSetVirtualAxis(joystick, 0, x);
        SDL_JoystickSetVirtualAxis(joystick, 1, y);
        SDL_JoystickSetVirtualHat(joystick, 0, hat);
        for (int button = 0; button < 4; ++button) {
            SDL_JoystickSetVirtualButton(joystick, button, (buttons >> button) & 1);
        }
    }
};

struct JoystickCase {
    Sint16 x;
    Sint16 y;
    Uint8 hat;
    int buttons;  // bit n: button n held
    int bits;
};

constexpr JoystickCase JoystickCases[] = {
    {0, 0, SDL_HAT_CENTERED, 0, 0},
    {11468, 0, SDL_HAT_CENTERED, 0, 0},
    {11469, 0, SDL_HAT_CENTERED, 0, PadRight},
    {-11469, 0, SDL_HAT_CENTERED, 0, PadLeft},
    {0, -11468, SDL_HAT_CENTERED, 0, 0},
    {0, -11469, SDL_HAT_CENTERED, 0, PadUp},
    {0, 32767, SDL_HAT_CENTERED, 0, PadDown},
    {-32768, -32768, SDL_HAT_CENTERED, 0, PadLeft | PadUp},
    {0, 0, SDL_HAT_UP, 0, PadUp},
    {0, 0, SDL_HAT_DOWN, 0, PadDown},
    {0, 0, SDL_HAT_LEFT, 0, PadLeft},
    {0, 0, SDL_HAT_RIGHTDOWN, 0, PadRight | PadDown},
    {0, 0, SDL_HAT_CENTERED, 0b0001, PadStart},
    {0, 0, SDL_HAT_CENTERED, 0b1110, 0},
    {20000, 0, SDL_HAT_UP, 0b0001, PadRight | PadUp | PadStart},
};

TEST_F(PlainJoystick, StickHatAndFirstButtonGiveTheirBits) {
    for (const JoystickCase& joystickCase : JoystickCases) {
        set(joystickCase.x, joystickCase.y, joystickCase.hat, joystickCase.buttons);
        EXPECT_EQ(padAfterMessages(), joystickCase.bits)
            << "stick at " << joystickCase.x << ", " << joystickCase.y << ", hat "
            << int{joystickCase.hat} << ", buttons " << joystickCase.buttons;
    }
}

TEST_F(PlainJoystick, UnpluggedAndPluggedAgainIsFollowed) {
    set(0, 0, SDL_HAT_LEFT, 0b0001);
    ASSERT_EQ(padAfterMessages(), PadLeft | PadStart);
    detach();
    EXPECT_EQ(padAfterMessages(), 0);
    attach();
    set(0, 0, SDL_HAT_DOWN, 0);
    EXPECT_EQ(padAfterMessages(), PadDown);
}

// A joystick attached after start-up, while the game controller attached
// before it stays in use until it is unplugged.
TEST_F(VirtualPad, JoystickPluggedLaterTakesOverWhenTheControllerGoes) {
    const int joystickIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1);
    ASSERT_GE(joystickIndex, 0) << SDL_GetError();
    SDL_Joystick* plain = SDL_JoystickOpen(joystickIndex);
    ASSERT_NE(plain, nullptr) << SDL_GetError();
    const SDL_JoystickID plainId = SDL_JoystickInstanceID(plain);
    SDL_JoystickSetVirtualButton(plain, 0, SDL_PRESSED);
    EXPECT_EQ(padAfterMessages(), 0);
    detach();
    EXPECT_EQ(padAfterMessages(), PadStart);
    SDL_JoystickClose(plain);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == plainId) {
            EXPECT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
        }
    }
    EXPECT_EQ(padAfterMessages(), 0);
}

// Pads SDL knows no mapping for are described in a mapping file beside the
// data directory, which the game reads at start.
class MappingFile : public DummyVideo {
protected:
    void SetUp() override {
        home = std::filesystem::current_path();
        const auto folder =
            std::filesystem::temp_directory_path() / ("vesk_pad_" + std::to_string(getpid()));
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
    std::fprintf(file, "# a pad of our own\n%s,Odd Pad,a:b1,b:b0,leftx:a1,lefty:a0,platform:%s,\n",
                 Guid, SDL_GetPlatform());
    std::fclose(file);

    ASSERT_NO_FATAL_FAILURE(startOn("dummy"));
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(Guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Odd Pad,a:b1"), std::string::npos) << mapping;
    SDL_free(mapping);
}

}  // namespace
}  // namespace sdl_test
