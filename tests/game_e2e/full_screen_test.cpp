// The full-screen program covers the screen whatever modes the display has:
// on a 640 x 480 screen it takes that mode; on a screen without it, the
// desktop's full screen, the picture scaled by whole steps and centred on
// black. Seen on virtual X screens of each kind, by the title's pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/game_e2e/title_screen.h"
#include "tests/sdl/virtual_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int TimeoutMs = 60000;  // to start: sanitised builds on a busy machine

struct ScreenCase {
    int width;
    int height;
    int scale;  // of the picture, centred
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class FullScreen : public testing::TestWithParam<ScreenCase> {};

// Every `scale`-th pixel of the picture's area, from its top-left corner.
game_e2e::Picture pictureSeen(const std::vector<uint32_t>& screen, int width, int left, int top,
                              int scale) {
    game_e2e::Picture seen;
    for (int y = 0; y < game_e2e::ScreenHeight; ++y) {
        for (int x = 0; x < game_e2e::ScreenWidth; ++x) {
            seen.push_back(
                screen[static_cast<size_t>((top + y * scale) * width + left + x * scale)]);
        }
    }
    return seen;
}

TEST_P(FullScreen, CoversTheScreenWithThePictureCentred) {
    const ScreenCase& screenCase = GetParam();
    const game_e2e::Picture title = game_e2e::titlePicture(VESK_TITLE_PNG);
    ASSERT_FALSE(title.empty()) << "cannot read " << VESK_TITLE_PNG;
    sdl_test::VirtualScreen screen;
    ASSERT_TRUE(screen.start(screenCase.width, screenCase.height)) << "Xvfb did not start";
    test_support::TempDir scratch;
    test_support::ChildProcess game;
    ASSERT_TRUE(game.start({VESK_FULL_PROGRAM},
                           {"DISPLAY=" + screen.name(), "SDL_AUDIODRIVER=disk",
                            "SDL_DISKAUDIOFILE=" + (scratch.path() / "captured.raw").string()},
                           {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}));
    const int left = (screenCase.width - game_e2e::ScreenWidth * screenCase.scale) / 2;
    const int top = (screenCase.height - game_e2e::ScreenHeight * screenCase.scale) / 2;
    bool shown = false;
    std::vector<uint32_t> pixels;
    for (int waited = 0; !shown && waited < TimeoutMs; waited += 100) {
        pixels = screen.grab(0, 0, screenCase.width, screenCase.height);
        shown = game_e2e::showsTitle(
            pictureSeen(pixels, screenCase.width, left, top, screenCase.scale), title);
        if (!shown) usleep(100000);
    }
    EXPECT_TRUE(shown) << "the title never showed at (" << left << ", " << top << ")";
    const Window window = screen.findWindow("Vesk Mirel", TimeoutMs);
    int x = -1;
    int y = -1;
    screen.windowOrigin(window, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // The corners, outside the picture where there is room, are black.
    if (left > 0 || top > 0) {
        for (const size_t corner :
             {size_t{0}, pixels.size() - 1, static_cast<size_t>(screenCase.width - 1)}) {
            EXPECT_EQ(pixels[corner], 0u) << corner;
        }
    }
    test_support::ChildProcess keyboard;
    ASSERT_TRUE(keyboard.start({"xdotool", "windowfocus", "--sync", std::to_string(window),
                                "keydown", "Escape", "sleep", "1", "keyup", "Escape"},
                               {"DISPLAY=" + screen.name()}, {}));
    EXPECT_EQ(keyboard.waitForExit(TimeoutMs), 0);
    EXPECT_EQ(game.waitForExit(TimeoutMs), 0) << game.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(Screens, FullScreen,
                         testing::Values(ScreenCase{640, 480, 1}, ScreenCase{1024, 768, 1},
                                         ScreenCase{1280, 1024, 2}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
