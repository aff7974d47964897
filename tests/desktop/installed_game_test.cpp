// The installed game: Vesk_Mirel from the staging install (bin/ under the
// prefix /usr), started from a folder of its own on a virtual X screen, finds its data under
// share/vesk-mirel/ and shows the title picture; Escape ends it with 0.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/desktop/package_files.h"
#include "tests/sdl/virtual_screen.h"
#include "tests/support/temp_dir.h"

namespace desktop_test {
namespace {

constexpr int TimeoutMs = 60000;  // generous: sanitised builds on a busy machine
constexpr int Width = 640;
constexpr int Height = 480;

// The screen is 16-bit: each channel comes back within 8 of what was drawn.
bool showsTitle(const std::vector<uint32_t>& seen, const Png& title) {
    if (seen.size() != title.pixels.size()) return false;
    for (size_t i = 0; i < seen.size(); ++i) {
        for (int shift = 0; shift <= 16; shift += 8) {
            const int difference = static_cast<int>((seen[i] >> shift) & 0xff) -
                                   static_cast<int>((title.pixels[i] >> shift) & 0xff);
            if (std::abs(difference) > 8) return false;
        }
    }
    return true;
}

TEST(InstalledGame, ShowsTheTitleFromAnotherFolderAndEscapeEndsWithZero) {
    const std::filesystem::path program = stagingRoot() / "usr/bin/Vesk_Mirel";
    ASSERT_TRUE(std::filesystem::is_regular_file(program)) << program;
    const Png title = readPng(VESK_TITLE_PNG);
    ASSERT_EQ(title.width, Width) << VESK_TITLE_PNG;
    ASSERT_EQ(title.height, Height);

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
            shown = showsTitle(screen.grab(x, y, Width, Height), title);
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
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", std::to_string(window)}));
    EXPECT_TRUE(xdotool({"keydown", "Escape", "sleep", "1", "keyup", "Escape"}));
    EXPECT_EQ(game.waitForExit(TimeoutMs), 0) << game.errorOutput();
}

}  // namespace
}  // namespace desktop_test
