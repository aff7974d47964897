// The Linux program shows the program icon: the window of Vesk_Mirel on a
// virtual X screen carries the generator's icon picture as its icon.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include "tests/sdl/virtual_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/picture.h"

namespace {

constexpr int TimeoutMs = 30000;

// The window's _NET_WM_ICON: width, height, then 0xAARRGGBB pixels; empty
// when the window has none or is gone (the virtual screen's error handler
// lets that read fail quietly).
std::vector<std::uint32_t> windowIcon(const std::string& displayName, Window window) {
    std::vector<std::uint32_t> icon;
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) return icon;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0,
                           LONG_MAX / 4, False, XA_CARDINAL, &type, &format, &count, &left,
                           &data) == Success &&
        data != nullptr) {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        if (format == 32) icon.assign(items, items + count);
        XFree(data);
    }
    XCloseDisplay(display);
    return icon;
}

TEST(ProgramIcon, TheWindowShowsTheIconPicture) {
    const test_support::Picture iconPng =
        test_support::readPng(VESK_ICON_PNG, test_support::Alpha::Kept);
    ASSERT_EQ(iconPng.width, 32);
    ASSERT_EQ(iconPng.height, 32);
    const std::vector<std::uint32_t>& picture = iconPng.pixels;

    sdl_test::VirtualScreen screen;
    ASSERT_TRUE(screen.start(800, 600)) << "Xvfb did not start";
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(VESK_PROGRAM_FOLDER);  // the program reads data/ there
    test_support::ChildProcess program;
    const bool started =
        program.start({VESK_PROGRAM}, {"DISPLAY=" + screen.name(), "SDL_AUDIODRIVER=dummy"},
                      {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"});
    std::filesystem::current_path(previous);
    ASSERT_TRUE(started);
    Window window = 0;
    std::vector<std::uint32_t> icon;
    for (int waited = 0; waited < TimeoutMs && icon.empty(); waited += 100) {
        window = screen.findWindow("Vesk Mirel", TimeoutMs);
        icon = windowIcon(screen.name(), window);
        usleep(100000);
    }
    ASSERT_NE(window, 0u) << program.errorOutput();
    ASSERT_EQ(icon.size(), 2 + picture.size());
    EXPECT_EQ(icon[0], 32u);
    EXPECT_EQ(icon[1], 32u);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        // The colour of a wholly transparent pixel does not matter.
        const std::uint32_t seen = icon[2 + i];
        const std::uint32_t wanted = picture[i];
        ASSERT_EQ(wanted >> 24 == 0 ? seen >> 24 : seen, wanted)
            << "pixel " << i % 32 << ", " << i / 32;
    }

    screen.askToClose(window);
    EXPECT_EQ(program.waitForExit(TimeoutMs), 0) << program.errorOutput();
}

}  // namespace
