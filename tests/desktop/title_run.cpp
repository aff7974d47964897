/*
 * Starts a program on a virtual X screen of its own and compares its window with the title picture
 * until the two match or the time runs out. Only after a match is Escape sent through xdotool, and
 * the program must then exit with 0. A failed ASSERT or FAIL returns from this helper alone, so
 * the calling test runs on after it.
 */
#include "tests/desktop/title_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/sdl/virtual_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/picture.h"
#include "tests/support/temp_dir.h"

namespace desktop_test {

namespace {
constexpr int TimeoutMs = 60000;  // generous: sanitised builds on a busy machine
constexpr int Width = 640;
constexpr int Height = 480;
}  // namespace

void expectTitleAndEscapeEndsIt(const std::filesystem::path& program,
                                const std::filesystem::path& titlePng) {
    ASSERT_TRUE(std::filesystem::is_regular_file(program)) << program;
    const test_support::Picture title = test_support::readPng(titlePng.string());
    ASSERT_EQ(title.width, Width) << titlePng;
    ASSERT_EQ(title.height, Height) << titlePng;

    // Locals are destroyed in reverse order, so the game object goes before the folder it runs in
    // and the screen it draws on.
    sdl_test::VirtualScreen screen;
    ASSERT_TRUE(screen.start(800, 600)) << "Xvfb did not start";
    const test_support::TempDir elsewhere;  // no data/ here
    test_support::ChildProcess game;
    ASSERT_TRUE(game.start({program.string()},
                           {"DISPLAY=" + screen.name(), "SDL_AUDIODRIVER=dummy"},
                           {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}, elsewhere.path().string()));

    bool shown = false;
    const auto start = std::chrono::steady_clock::now();
    while (!shown &&
           std::chrono::steady_clock::now() - start < std::chrono::milliseconds(TimeoutMs)) {
        // SDL may make its window afresh for its renderer: look it up each time.
        const Window window = screen.findWindow("Vesk Mirel", 100);
        if (window != 0) {
            int x = 0;
            int y = 0;
            screen.windowOrigin(window, &x, &y);
            const test_support::Picture seen{Width, Height, screen.grab(x, y, Width, Height)};
            // One differing pixel is enough for another try, so a window still blank or half drawn
            // is not taken for the title.
            shown = test_support::differingPixels(seen, title) == 0;
        }
        if (!shown) usleep(100000);
    }
    if (!shown) {
        game.stop(SIGTERM);
        FAIL() << "no title within " << TimeoutMs << " ms; the game said:\n" << game.errorOutput();
    }

    // Escape, held and released within one run of xdotool on the focused window.
    const auto xdotool = [&](const std::vector<std::string>& commands) {
        std::vector<std::string> arguments{"xdotool"};
        arguments.insert(arguments.end(), commands.begin(), commands.end());
        test_support::ChildProcess keyboard;
        return keyboard.start(arguments, {"DISPLAY=" + screen.name()}, {}) &&
               keyboard.waitForExit(TimeoutMs) == 0;
    };
    const Window window = screen.findWindow("Vesk Mirel", TimeoutMs);
    // The key commands name no window, so their events go to whichever one has the focus; this has
    // to come first.
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", std::to_string(window)}));
    // The key stays down for a second, so a game that polls the keyboard once a frame sees it.
    EXPECT_TRUE(xdotool({"keydown", "Escape", "sleep", "1", "keyup", "Escape"}));
    EXPECT_EQ(game.waitForExit(TimeoutMs), 0) << game.errorOutput();
}

}  // namespace desktop_test
