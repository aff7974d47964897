// Keys, the window's close and quit, Alt+Enter and the inactive window, fed
// to the backend as SDL events.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/sdl/dummy_video.h"

namespace sdl_test {
namespace {

using platform::PadDown;
using platform::PadLeft;
using platform::PadRight;
using platform::PadStart;
using platform::PadUp;

using Keys = DummyVideo;

// One key and the whole pad value expected while it alone is held; bits is 0 for a key that must
// leave the pad untouched.
struct KeyCase {
    SDL_Scancode key;
    int bits;
};

// Each direction has two keys, an arrow and a keypad digit. The last row holds keys without a pad
// bit, Escape among them, which is read through keyDown instead.
constexpr KeyCase KeyCases[] = {
    {SDL_SCANCODE_DOWN, PadDown}, {SDL_SCANCODE_KP_2, PadDown},   {SDL_SCANCODE_LEFT, PadLeft},
    {SDL_SCANCODE_KP_4, PadLeft}, {SDL_SCANCODE_RIGHT, PadRight}, {SDL_SCANCODE_KP_6, PadRight},
    {SDL_SCANCODE_UP, PadUp},     {SDL_SCANCODE_KP_8, PadUp},     {SDL_SCANCODE_Z, PadStart},
    {SDL_SCANCODE_X, 0},          {SDL_SCANCODE_KP_5, 0},         {SDL_SCANCODE_ESCAPE, 0},
};

// The pad is compared as a whole, so a stray extra bit fails too. Releasing each key before the
// next case keeps its bit out of the following reading.
TEST_F(Keys, EachKeyGivesItsPadBitWhileHeld) {
    for (const KeyCase& press : KeyCases) {
        pushKey(press.key, true);
        ASSERT_EQ(platform::processMessages(), 0);
        EXPECT_EQ(platform::readPad(), press.bits) << SDL_GetScancodeName(press.key);
        pushKey(press.key, false);
        ASSERT_EQ(platform::processMessages(), 0);
        EXPECT_EQ(platform::readPad(), 0) << SDL_GetScancodeName(press.key);
    }
}

// An arrow and a keypad key are mixed on purpose: bits from both sets must join in one value.
TEST_F(Keys, HeldKeysCombine) {
    pushKey(SDL_SCANCODE_KP_8, true);
    pushKey(SDL_SCANCODE_LEFT, true);
    pushKey(SDL_SCANCODE_Z, true);
    ASSERT_EQ(platform::processMessages(), 0);
    EXPECT_EQ(platform::readPad(), PadUp | PadLeft | PadStart);
}

TEST_F(Keys, EscapeIsHeldUntilReleased) {
    EXPECT_EQ(platform::keyDown(platform::KeyEscape), 0);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    ASSERT_EQ(platform::processMessages(), 0);
    EXPECT_EQ(platform::keyDown(platform::KeyEscape), 1);
    pushKey(SDL_SCANCODE_ESCAPE, false);
    ASSERT_EQ(platform::processMessages(), 0);
    EXPECT_EQ(platform::keyDown(platform::KeyEscape), 0);
}

// No key-up is pushed, so the 0 must come from the focus loss itself. The focus is given back in
// the same batch because processMessages would otherwise hold until the window is active again.
TEST_F(Keys, FocusLossReleasesHeldKeys) {
    pushKey(SDL_SCANCODE_RIGHT, true);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_EQ(platform::processMessages(), 0);
    EXPECT_EQ(platform::readPad(), 0);
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit plus one of its own.
// Comparing the masked flags with the full value therefore proves the desktop kind, while the
// single bit is enough to tell full screen from window. Left Alt switches one way and right Alt
// back, so both are covered.
TEST_F(Keys, AltEnterSwitchesBetweenWindowAndFullScreen) {
    SDL_Window* window = platform::sdl::window();
    ASSERT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    pushKey(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    ASSERT_EQ(platform::processMessages(), 0);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
    pushKey(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    pushKey(SDL_SCANCODE_RETURN, true);  // Enter alone changes nothing
    ASSERT_EQ(platform::processMessages(), 0);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    pushKey(SDL_SCANCODE_RETURN, true, KMOD_RALT);
    ASSERT_EQ(platform::processMessages(), 0);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
}

// Only the latest press is kept: A replaces Keypad 4 though both arrive in one batch, and taking
// it empties the store.
TEST_F(Keys, APressedKeyIsTakenOnceByItsSdlName) {
    EXPECT_EQ(platform::takePressedKey(), "");
    pushKey(SDL_SCANCODE_KP_4, true);
    pushKey(SDL_SCANCODE_KP_4, false);
    pushKey(SDL_SCANCODE_A, true);
    ASSERT_EQ(platform::processMessages(), 0);
    EXPECT_EQ(platform::takePressedKey(), "A");  // the last one pressed
    EXPECT_EQ(platform::takePressedKey(), "");
    // Built by hand because pushKey leaves repeat at 0. A key repeating while held must not count
    // as a new press.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.windowID = SDL_GetWindowID(platform::sdl::window());
    repeat.key.state = SDL_PRESSED;
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = SDL_SCANCODE_A;
    pushEvent(repeat);
    ASSERT_EQ(platform::processMessages(), 0);
    EXPECT_EQ(platform::takePressedKey(), "");
}

// A bound key is the only one for its action: Left rebound to A leaves the
// Left arrow doing nothing, and the pause key follows its binding.
TEST_F(Keys, BoundKeysTakeTheActionsOver) {
    // Left and A are both held from here on, yet only A is bound, so the pad shows PadLeft until A
    // is released although the arrow stays down.
    ASSERT_TRUE(platform::bindKeys(platform::BindLeft, "A", ""));
    ASSERT_TRUE(platform::bindKeys(platform::BindPause, "Space", ""));
    pushKey(SDL_SCANCODE_A, true);
    pushKey(SDL_SCANCODE_LEFT, true);
    pushKey(SDL_SCANCODE_SPACE, true);
    ASSERT_EQ(platform::processMessages(), 0);
    EXPECT_EQ(platform::readPad(), PadLeft);
    EXPECT_EQ(platform::keyDown(platform::KeyPause), 1);
    pushKey(SDL_SCANCODE_A, false);
    ASSERT_EQ(platform::processMessages(), 0);
    EXPECT_EQ(platform::readPad(), 0);
    // The Left arrow is still held from before, so binding it again shows at once, with no
    // processMessages in between. Space is still held too, but no longer pauses once P has taken
    // its place. The two keys for Left are those KeyCases expects.
    ASSERT_TRUE(platform::bindKeys(platform::BindLeft, "Left", "Keypad 4"));
    ASSERT_TRUE(platform::bindKeys(platform::BindPause, "P", ""));
    EXPECT_EQ(platform::readPad(), PadLeft);
    EXPECT_EQ(platform::keyDown(platform::KeyPause), 0);
}

// The game's own switch must agree with SDL's window flags after each change, since fullScreen is
// checked against them both ways.
TEST_F(Keys, FullScreenIsSwitchedByTheGame) {
    SDL_Window* window = platform::sdl::window();
    ASSERT_EQ(platform::fullScreen(), 0);
    platform::setFullScreen(1);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(platform::fullScreen(), 1);
    platform::setFullScreen(0);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(platform::fullScreen(), 0);
}

// The dummy display is 1024 x 768: one whole step is the most it holds.
TEST_F(Keys, WindowScaleIsHeldToWhatTheDisplayHolds) {
    SDL_Window* window = platform::sdl::window();
    // Scale 2 would need 1280 x 960, more than the display holds, so the window stays at 640 x
    // 480; 0 must end at that size as well.
    for (const int scale : {2, 0, 1}) {
        platform::setWindowScale(scale);
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        EXPECT_EQ(width, 640) << scale;
        EXPECT_EQ(height, 480) << scale;
    }
}

using WindowMessages = DummyVideo;

// The second call has no new close event to find, so the -1 must be remembered from the first.
TEST_F(WindowMessages, CloseEndsTheMessagesForGood) {
    ASSERT_EQ(platform::processMessages(), 0);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(platform::processMessages(), -1);
    EXPECT_EQ(platform::processMessages(), -1);
}

TEST_F(WindowMessages, QuitEndsTheMessages) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pushEvent(quit);
    EXPECT_EQ(platform::processMessages(), -1);
}

// The close is already queued when wait begins, so wait has to handle events itself to return
// before its minute is up. It must not swallow the close either: processMessages still reports -1
// afterwards.
TEST_F(WindowMessages, WaitEndsEarlyOnceClosed) {
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    const int start = platform::milliseconds();
    platform::wait(60000);
    EXPECT_LT(platform::milliseconds() - start, 60000);
    EXPECT_EQ(platform::processMessages(), -1);
}

// While the window is inactive, processMessages returns only after another
// thread has made it active again (or closed it).
struct InactiveCase {
    SDL_WindowEventID leave;
    SDL_WindowEventID comeBack;
    // What processMessages returns after comeBack: 0 to go on, -1 when the window was closed.
    int result;
};

// Coming back by maximizing counts as much as being restored, and a close must end the hold from
// each inactive state.
constexpr InactiveCase InactiveCases[] = {
    {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, 0},
    {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, 0},
    {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED, 0},
    {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_CLOSE, -1},
    {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_CLOSE, -1},
    // A hidden window, as a browser tab in the background.
    {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, 0},
    {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_CLOSE, -1},
};

// cameBack is set before the event is pushed, so a return caused by that event always finds it
// true, and false means the hold ended too soon. The checks between starting the thread and join
// are EXPECT, not ASSERT: leaving the test early would destroy a thread not yet joined, which ends
// the whole program.
TEST_F(WindowMessages, InactiveWindowHoldsTheGameUntilItComesBack) {
    for (const InactiveCase& inactive : InactiveCases) {
        // Each case needs a fresh library, because a close from an earlier case would keep
        // processMessages at -1.
        platform::endLibrary();
        ASSERT_NO_FATAL_FAILURE(startOn("dummy"));
        pushWindowEvent(inactive.leave);
        std::atomic<bool> cameBack = false;
        std::thread other([&] {
            SDL_Delay(200);
            cameBack = true;
            pushWindowEvent(inactive.comeBack);
        });
        const int result = platform::processMessages();
        EXPECT_TRUE(cameBack) << "returned while inactive";
        EXPECT_EQ(result, inactive.result);
        other.join();
    }
}

// Only 10 ms are asked for, but the focus returns after about 200 ms, so wait must outlast its own
// time while the window is inactive.
TEST_F(WindowMessages, WaitHoldsWhileInactiveToo) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    std::atomic<bool> cameBack = false;
    std::thread other([&] {
        SDL_Delay(200);
        cameBack = true;
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    platform::wait(10);
    EXPECT_TRUE(cameBack) << "returned while inactive";
    other.join();
}

}  // namespace
}  // namespace sdl_test
