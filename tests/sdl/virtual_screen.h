// A virtual X screen of our own (Xvfb) for the end-to-end test, with the
// little of Xlib the test needs: find a window, read the screen, resize and
// close a window as a window manager would.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace sdl_test {

class VirtualScreen {
public:
    VirtualScreen() = default;
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;
    ~VirtualScreen();

    // Starts Xvfb on a free display with a 24-bit screen; false when it
    // cannot start or cannot be reached.
    bool start(int width, int height);
    // ":N", for the DISPLAY of the programs run on this screen.
    const std::string& name() const { return displayName; }

    // The top-level window with this title, or 0 when none appears within
    // timeoutMs.
    Window findWindow(const char* title, int timeoutMs);
    // The window's top-left corner on the screen.
    void windowOrigin(Window window, int* x, int* y);
    void moveAndResize(Window window, int x, int y, int width, int height);
    // Asks the window to close (WM_DELETE_WINDOW), as the close box does.
    void askToClose(Window window);

    // The screen's pixels as 0xRRGGBB, width x height from (x, y).
    std::vector<uint32_t> grab(int x, int y, int width, int height);

    // Kills the X server at once, as when a remote display drops; the
    // screen is of no more use.
    void killServer();

private:
    test_support::ChildProcess server;
    std::string displayName;
    Display* display = nullptr;
};

}  // namespace sdl_test
