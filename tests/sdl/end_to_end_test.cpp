// The real SDL backend from end to end on a virtual X screen of its own, with
// SDL's disk audio driver capturing what is played: the picture drawn
// appears on the screen (scaled when the window grows), the sound drawn
// comes out, and a window close or Escape ends the program with 0. Without
// a display the program says why in one line and returns -1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/sdl/captured_sound.h"
#include "tests/sdl/tone_wav.h"
#include "tests/sdl/virtual_screen.h"
#include "tests/support/child_process.h"

namespace sdl_test {
namespace {

using test_support::ChildProcess;

constexpr int TimeoutMs = 30000;  // generous: sanitised builds on a busy machine
constexpr Tone Beep{441, 500, 16000};

constexpr uint32_t Black = 0x000000;
constexpr uint32_t Red = 0xff0000;
constexpr uint32_t Green = 0x00ff00;
constexpr uint32_t Blue = 0x0000ff;
constexpr uint32_t White = 0xffffff;

// The picture the window check draws, at a pixel of the 640 x 480 screen.
uint32_t knownPictureAt(int x, int y) {
    if (x >= 600 && y >= 440) {
        return White;
    }
    if (x >= 100 && x < 220 && y >= 100 && y < 160) {
        return Green;
    }
    return x < 320 ? Red : Blue;
}

// Where the picture lies in a window of the given size.
struct Placement {
    int windowWidth;
    int windowHeight;
    int left;
    int top;
    int scale;
};

// "" when the grab of the whole window shows the picture as placed (black
// around it), else the first pixel that differs.
std::string differenceFromPicture(const std::vector<uint32_t>& grab, const Placement& place) {
    if (grab.size() !=
        static_cast<size_t>(place.windowWidth) * static_cast<size_t>(place.windowHeight)) {
        return "no grab";
    }
    for (int y = 0; y < place.windowHeight; ++y) {
        for (int x = 0; x < place.windowWidth; ++x) {
            const int pictureX = x - place.left;
            const int pictureY = y - place.top;
            const bool inside = pictureX >= 0 && pictureY >= 0 && pictureX < 640 * place.scale &&
                                pictureY < 480 * place.scale;
            const uint32_t wanted =
                inside ? knownPictureAt(pictureX / place.scale, pictureY / place.scale) : Black;
            const uint32_t seen =
                grab[static_cast<size_t>(y) * static_cast<size_t>(place.windowWidth) +
                     static_cast<size_t>(x)];
            if (seen != wanted) {
                char text[96];
                std::snprintf(text, sizeof text, "at (%d, %d) %06x instead of %06x", x, y, seen,
                              wanted);
                return text;
            }
        }
    }
    return "";
}

// A graphics device as the game looks for one: a DRM render node.
bool hasRenderNode() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return false;
}

// The OpenGL libraries a process has mapped: Mesa's drivers and the GL,
// EGL and GLX dispatchers.
std::string openGlLibrariesOf(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string found;
    std::string line;
    while (std::getline(maps, line)) {
        for (const char* name : {"libGL", "libEGL", "libglapi", "libgallium", "_dri.so", "mesa"}) {
            if (line.find(name) != std::string::npos) {
                const size_t path = line.find('/');
                found += (path == std::string::npos ? line : line.substr(path)) + "\n";
                break;
            }
        }
    }
    return found;
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.start(2048, 1536)) << "Xvfb did not start";
        folder =
            std::filesystem::temp_directory_path() / ("vesk_window_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(writeToneWav(tonePath(), Beep));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string tonePath() const { return (folder / "beep.wav").string(); }
    std::string capturePath() const { return (folder / "captured.raw").string(); }

    // Starts the window check, with `renderer` in SDL_RENDER_DRIVER when
    // given, and waits for its first picture and window; `shown` holds what
    // it told then.
    void startWindowCheck(const std::string& renderer = "") {
        std::vector<std::string> environment = {"DISPLAY=" + screen.name(), "SDL_AUDIODRIVER=disk",
                                                "SDL_DISKAUDIOFILE=" + capturePath()};
        if (!renderer.empty()) {
            environment.push_back("SDL_RENDER_DRIVER=" + renderer);
            // OpenGL on the CPU (Mesa's threads) deadlocks the sanitizer's
            // full unwinder: this run keeps the fast one, and so cannot see
            // a leak of what the renderer makes for us.
            environment.push_back("ASAN_OPTIONS=fast_unwind_on_malloc=1");
        }
        ASSERT_TRUE(program.start({VESK_WINDOW_CHECK, tonePath()}, environment,
                                  {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY", "SDL_RENDER_DRIVER"}));
        ASSERT_TRUE(program.readLine(&shown, TimeoutMs)) << program.errorOutput();
        // Without a graphics card the picture is written on the CPU straight
        // into the window, far cheaper than OpenGL emulated on the CPU.
        if (renderer.empty()) {
            ASSERT_EQ(shown, "shown software");
        }
        window = screen.findWindow("Vesk Mirel", TimeoutMs);
        ASSERT_NE(window, 0u);
    }

    // Waits until the window shows the picture as placed; "" once it does.
    std::string waitForPicture(const Placement& place) {
        std::string difference;
        for (int waited = 0; waited < TimeoutMs; waited += 100) {
            int x = 0;
            int y = 0;
            screen.windowOrigin(window, &x, &y);
            difference = differenceFromPicture(
                screen.grab(x, y, place.windowWidth, place.windowHeight), place);
            if (difference.empty()) {
                break;
            }
            usleep(100000);
        }
        return difference;
    }

    VirtualScreen screen;
    std::filesystem::path folder;
    ChildProcess program;
    std::string shown;
    Window window = 0;
};

TEST_F(RealWindow, ShowsThePicturePlaysTheSoundAndClosesWithZero) {
    ASSERT_NO_FATAL_FAILURE(startWindowCheck());
    EXPECT_EQ(waitForPicture({640, 480, 0, 0, 1}), "");
    std::string line;
    ASSERT_TRUE(program.readLine(&line, TimeoutMs));
    EXPECT_EQ(line, "played");
    screen.askToClose(window);
    EXPECT_EQ(program.waitForExit(TimeoutMs), 0) << program.errorOutput();

    // The tone comes out whole, on both channels, at full volume.
    const std::vector<int16_t> samples = readCapturedSamples(capturePath());
    const size_t frames = samples.size() / 2;
    size_t first = frames;
    size_t last = 0;
    int peak = 0;
    int signChanges = 0;
    int previousSign = 0;
    for (size_t frame = 0; frame < frames; ++frame) {
        const int left = samples[2 * frame];
        ASSERT_EQ(left, samples[2 * frame + 1]) << "frame " << frame;
        if (left != 0) {
            first = std::min(first, frame);
            last = frame;
            const int sign = left > 0 ? 1 : -1;
            signChanges += previousSign != 0 && sign != previousSign ? 1 : 0;
            previousSign = sign;
        }
        peak = std::max(peak, std::abs(left));
    }
    ASSERT_LT(first, frames) << "nothing was heard";
    const int toneLength = toneFrames(Beep);
    EXPECT_NEAR(static_cast<int>(last - first + 1), toneLength, 2);
    EXPECT_NEAR(peak, Beep.amplitude, Beep.amplitude / 100);
    EXPECT_NEAR(signChanges, 2 * Beep.hertz * Beep.milliseconds / 1000, 2);
}

// Grown, the window shows the picture at the largest whole scale that fits,
// centred between black bars; shrunk again, at the scale that fits then.
TEST_F(RealWindow, ScalesThePictureByWholeStepsWhenTheWindowGrows) {
    ASSERT_NO_FATAL_FAILURE(startWindowCheck());
    for (const Placement& place :
         {Placement{1400, 960, 60, 0, 2}, Placement{2000, 1500, 40, 30, 3},
          Placement{1920, 1080, 320, 60, 2}, Placement{800, 600, 80, 60, 1}}) {
        screen.moveAndResize(window, 0, 0, place.windowWidth, place.windowHeight);
        EXPECT_EQ(waitForPicture(place), "") << place.windowWidth << " x " << place.windowHeight;
    }
    screen.askToClose(window);
    EXPECT_EQ(program.waitForExit(TimeoutMs), 0) << program.errorOutput();
}

// SDL_RENDER_DRIVER names the renderer to present through, even without a
// graphics device (here OpenGL on the CPU); the picture is the same.
TEST_F(RealWindow, SdlRenderDriverChoosesTheRenderer) {
    ASSERT_NO_FATAL_FAILURE(startWindowCheck("opengl"));
    if (shown != "shown opengl") {
        GTEST_SKIP() << "this X server offers no OpenGL: " << shown;
    }
    EXPECT_EQ(waitForPicture({640, 480, 0, 0, 1}), "");
    screen.moveAndResize(window, 0, 0, 1400, 960);
    EXPECT_EQ(waitForPicture({1400, 960, 60, 0, 2}), "");
    screen.askToClose(window);
    EXPECT_EQ(program.waitForExit(TimeoutMs), 0) << program.errorOutput();
}

// Without a graphics device the picture goes straight into the window's
// frame buffer: no OpenGL library is even loaded.
TEST_F(RealWindow, LoadsNoOpenGlWithoutAGraphicsDevice) {
    if (hasRenderNode()) {
        GTEST_SKIP() << "this machine has a graphics device";
    }
    ASSERT_NO_FATAL_FAILURE(startWindowCheck());
    EXPECT_EQ(openGlLibrariesOf(program.id()), "");
    screen.askToClose(window);
    EXPECT_EQ(program.waitForExit(TimeoutMs), 0) << program.errorOutput();
}

TEST_F(RealWindow, EscapeEndsTheProgramWithZero) {
    ASSERT_NO_FATAL_FAILURE(startWindowCheck());
    ChildProcess keyboard;
    ASSERT_TRUE(keyboard.start(
        {"xdotool", "windowfocus", "--sync", std::to_string(window), "keydown", "Escape"},
        {"DISPLAY=" + screen.name()}, {}));
    EXPECT_EQ(keyboard.waitForExit(TimeoutMs), 0) << keyboard.errorOutput();
    EXPECT_EQ(program.waitForExit(TimeoutMs), 0) << program.errorOutput();
}

// A login without a display (XDG_RUNTIME_DIR set, as a session has it).
TEST(NoDisplay, StartFailsWithOneLineSayingWhy) {
    const auto runtime =
        std::filesystem::temp_directory_path() / ("vesk_runtime_" + std::to_string(getpid()));
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    ChildProcess program;
    ASSERT_TRUE(program.start({VESK_WINDOW_CHECK},
                              {"SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + runtime.string()},
                              {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}));
    EXPECT_EQ(program.waitForExit(TimeoutMs), 255);
    std::string line;
    EXPECT_FALSE(program.readLine(&line, 0)) << "printed " << line;
    const std::string error = program.errorOutput();
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_GT(error.size(), 20u) << error;
    std::filesystem::remove_all(runtime);
}

}  // namespace
}  // namespace sdl_test
