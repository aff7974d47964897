// The display going away under the running game (a desktop session ending,
// a remote display dropping): the game ends at once, without a crash and
// without a fault of its own in a sanitizer report, while its sound is
// playing. Xlib ends the
// program through exit() when it loses the server, with the audio thread
// still mixing; that thread must not touch what exit() frees.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/sdl/virtual_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/sanitizer_report.h"

namespace {

constexpr int TimeoutMs = 60000;  // to start: sanitised builds on a busy machine
constexpr int PromptExitMs = 10000;
constexpr int Runs = 3;

std::uintmax_t fileSize(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

TEST(DisplayLost, TheGameEndsPromptlyWithoutACrashWhileItsMusicPlays) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vesk_display_lost_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path capture = folder / "captured.raw";
    for (int run = 0; run < Runs; ++run) {
        sdl_test::VirtualScreen screen;
        ASSERT_TRUE(screen.start(800, 600)) << "Xvfb did not start";
        std::filesystem::remove(capture);
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(VESK_PROGRAM_FOLDER);  // the game reads data/ there
        test_support::ChildProcess game;
        const bool started = game.start({VESK_PROGRAM},
                                        {"DISPLAY=" + screen.name(), "SDL_AUDIODRIVER=disk",
                                         "SDL_DISKAUDIOFILE=" + capture.string()},
                                        {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"});
        std::filesystem::current_path(previous);
        ASSERT_TRUE(started);
        ASSERT_NE(screen.findWindow("Vesk Mirel", TimeoutMs), 0u) << game.errorOutput();

        // A quarter second of the title tune mixed: the audio thread runs.
        for (int waited = 0; fileSize(capture) < 44100 && waited < TimeoutMs; waited += 20)
            usleep(20000);
        ASSERT_GE(fileSize(capture), 44100u) << "no sound was mixed";

        screen.killServer();
        const int status = game.waitForExit(PromptExitMs);
        const std::string errors = game.errorOutput();
        EXPECT_GE(status, 0) << "run " << run << ": killed by a signal or still running\n"
                             << errors;
        EXPECT_FALSE(test_support::reportsOwnFault(errors)) << "run " << run << "\n" << errors;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
