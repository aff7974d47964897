// The real game from end to end: Vesk_Mirel on a virtual X screen of its own,
// with SDL's disk audio driver capturing what it plays. The title picture
// shows while the title tune plays; Z brings the stage banner with its jingle
// and then the maze with the play tune; the arrow keys walk the player onto a
// flash pickup, whose effect is heard; Escape ends the program with 0. The
// sound never clips and no quarter second of it is near silent. Keys bound
// in settings.txt move the player, and P stops the panel's time.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "tests/game_e2e/title_screen.h"
#include "tests/sdl/captured_sound.h"
#include "tests/sdl/virtual_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/picture.h"

namespace {

using game_e2e::Picture;
using game_e2e::ScreenHeight;
using game_e2e::ScreenWidth;
using test_support::closeTo;

constexpr int TimeoutMs = 60000;  // generous: sanitised builds on a busy machine
constexpr int FieldSize = 480;    // the maze's square; the panel is to its right
constexpr int TileSize = 32;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t Floor = 0x000064;  // the maze's dark blue
constexpr int SampleRate = 44100;     // the game's device: stereo 16-bit
constexpr int BytesPerFrame = 4;
constexpr int SoundingLevel = 100;  // a quarter second louder than this is not near silent

uint32_t pixelAt(const Picture& picture, int x, int y) {
    return picture[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x)];
}

// How many pixels of the rectangle are close to the colour.
int countCloseTo(const Picture& picture, int left, int top, int right, int bottom,
                 uint32_t colour) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) count += closeTo(pixelAt(picture, x, y), colour) ? 1 : 0;
    }
    return count;
}

// The banner: the field black around the stage number's box, the panel drawn.
bool showsStageBanner(const Picture& seen) {
    const int fieldBlack = countCloseTo(seen, 0, 0, FieldSize, 224, Black) +
                           countCloseTo(seen, 0, 256, FieldSize, ScreenHeight, Black);
    const int panelDrawn = ScreenWidth * ScreenHeight - FieldSize * ScreenHeight -
                           countCloseTo(seen, FieldSize, 0, ScreenWidth, ScreenHeight, Black);
    return fieldBlack == FieldSize * (ScreenHeight - 32) && panelDrawn > 1000;
}

// The maze: most of the field is floor.
bool showsMaze(const Picture& seen) {
    return countCloseTo(seen, 0, 0, FieldSize, FieldSize, Floor) > FieldSize * FieldSize / 3;
}

// The player's starting tile, top left, holds nothing but floor.
bool startTileEmpty(const Picture& seen) {
    return countCloseTo(seen, 0, 0, TileSize, TileSize, Floor) == TileSize * TileSize;
}

// The panel's time, its digits' 8-pixel row.
Picture panelTime(const Picture& seen) {
    Picture digits;
    for (int y = 192; y < 200; ++y) {
        for (int x = 560; x < 608; ++x) digits.push_back(pixelAt(seen, x, y));
    }
    return digits;
}

// The loudness (root mean square of both channels) of each stretch of
// `frames` frames from `first` to `last`.
std::vector<double> loudness(const std::vector<int16_t>& samples, size_t first, size_t last,
                             size_t frames) {
    std::vector<double> stretches;
    for (size_t start = first; start + frames <= last && 2 * (start + frames) <= samples.size();
         start += frames) {
        double sum = 0;
        for (size_t i = 2 * start; i < 2 * (start + frames); ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        stretches.push_back(std::sqrt(sum / static_cast<double>(2 * frames)));
    }
    return stretches;
}

class RealGame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.start(800, 600)) << "Xvfb did not start";
        folder = std::filesystem::temp_directory_path() / ("vesk_game_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "vesk-mirel");
        launch(program);
    }

    // Starts the game with the player's folders in `folder`.
    void launch(test_support::ChildProcess& game) {
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(VESK_PROGRAM_FOLDER);  // the game reads data/ there
        const bool started =
            game.start({VESK_PROGRAM},
                       {"DISPLAY=" + screen.name(), "SDL_AUDIODRIVER=disk",
                        "SDL_DISKAUDIOFILE=" + capturePath(), "XDG_DATA_HOME=" + folder.string(),
                        "XDG_CONFIG_HOME=" + folder.string()},
                       {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"});
        std::filesystem::current_path(previous);
        ASSERT_TRUE(started);
        window = screen.findWindow("Vesk Mirel", TimeoutMs);
        ASSERT_NE(window, 0u) << game.errorOutput();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string capturePath() const { return (folder / "captured.raw").string(); }

    // The frames of sound captured so far.
    size_t capturedFrames() const {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(capturePath(), error);
        return error ? 0 : static_cast<size_t>(bytes) / BytesPerFrame;
    }

    // SDL makes its window afresh when it tries an OpenGL renderer, so the
    // window is looked up again before each use.
    Window gameWindow() {
        window = screen.findWindow("Vesk Mirel", TimeoutMs);
        return window;
    }

    Picture grab() {
        int x = 0;
        int y = 0;
        screen.windowOrigin(gameWindow(), &x, &y);
        Picture picture = screen.grab(x, y, ScreenWidth, ScreenHeight);
        picture.resize(static_cast<size_t>(ScreenWidth) * ScreenHeight, Black);
        return picture;
    }

    // Polls until the screen shows what `shows` looks for; false on timeout.
    bool waitForScreen(const std::function<bool(const Picture&)>& shows, int everyMs = 50) {
        for (int waited = 0; waited < TimeoutMs; waited += everyMs) {
            if (shows(grab())) return true;
            usleep(static_cast<useconds_t>(everyMs) * 1000);
        }
        return false;
    }

    bool waitForCapturedFrames(size_t frames) {
        for (int waited = 0; waited < TimeoutMs; waited += 50) {
            if (capturedFrames() >= frames) return true;
            usleep(50000);
        }
        return false;
    }

    // The first captured frame that sounds: the device writes silence from
    // the moment it opens, and the game starts its first tune only after
    // loading what the title needs, which a loaded machine makes take
    // longer. Waits for it; false on timeout.
    bool waitForFirstSound(size_t* frame) {
        for (int waited = 0; waited < TimeoutMs; waited += 50) {
            const std::vector<int16_t> samples = sdl_test::readCapturedSamples(capturePath());
            for (size_t i = 0; i < samples.size(); ++i) {
                if (std::abs(int{samples[i]}) > SoundingLevel) {
                    *frame = i / 2;
                    return true;
                }
            }
            usleep(50000);
        }
        return false;
    }

    // Gives the game's window the keyboard, as a click on it would.
    bool focus() {
        test_support::ChildProcess keyboard;
        return keyboard.start({"xdotool", "windowfocus", "--sync", std::to_string(gameWindow())},
                              {"DISPLAY=" + screen.name()}, {}) &&
               keyboard.waitForExit(TimeoutMs) == 0;
    }

    // Presses and releases keys on the window with the keyboard, by one run
    // of xdotool given its commands ("keydown Right sleep 0.2 keyup Right").
    // Keys held across separate runs do not reliably reach the game, so a
    // key is held and released within one run.
    bool startKeys(test_support::ChildProcess& keyboard, std::vector<std::string> commands) {
        commands.insert(commands.begin(), "xdotool");
        return keyboard.start(commands, {"DISPLAY=" + screen.name()}, {});
    }
    bool keys(const std::vector<std::string>& commands) {
        test_support::ChildProcess keyboard;
        return startKeys(keyboard, commands) && keyboard.waitForExit(TimeoutMs) == 0;
    }

    sdl_test::VirtualScreen screen;
    std::filesystem::path folder;
    test_support::ChildProcess program;
    Window window = 0;
};

// The loudest sample of frames first..last, both channels.
int peakOf(const std::vector<int16_t>& samples, size_t first, size_t last) {
    int peak = 0;
    for (size_t i = 2 * first; i < 2 * last && i < samples.size(); ++i)
        peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

TEST_F(RealGame, ShowsTitleAndStageWithMusicAndAnEffectThenEscapeEndsWithZero) {
    const Picture title = game_e2e::titlePicture(VESK_TITLE_PNG);
    ASSERT_FALSE(title.empty()) << "cannot read " << VESK_TITLE_PNG;

    // The title picture while two seconds of its tune are captured, from
    // where the tune starts.
    EXPECT_TRUE(
        waitForScreen([&](const Picture& seen) { return game_e2e::showsTitle(seen, title); }));
    size_t titleStart = 0;
    ASSERT_TRUE(waitForFirstSound(&titleStart)) << "the title tune never sounded";
    ASSERT_TRUE(waitForCapturedFrames(titleStart + 2 * SampleRate));
    const size_t titleEnd = capturedFrames();

    // Z: the banner with the jingle, then the maze with the player on its
    // starting tile and the play tune.
    ASSERT_TRUE(focus());
    test_support::ChildProcess startKey;
    ASSERT_TRUE(startKeys(startKey, {"keydown", "z", "sleep", "1", "keyup", "z"}));
    EXPECT_TRUE(waitForScreen(showsStageBanner));
    EXPECT_EQ(startKey.waitForExit(TimeoutMs), 0);
    EXPECT_TRUE(waitForScreen(showsMaze));
    const size_t playStart = capturedFrames();
    EXPECT_FALSE(startTileEmpty(grab()));

    // The player walks right along the top row, where down stays closed
    // until the third column: there it turns down onto the stage's first
    // flash pickup, whose sound plays. Right is held long enough for a
    // frame to see it (a fifth of a second), too short to pass that column
    // (16 frames of 16 ms or more).
    const size_t walkStart = capturedFrames();
    ASSERT_TRUE(keys({"keydown", "Right", "sleep", "0.2", "keyup", "Right", "keydown", "Down",
                      "sleep", "1", "keyup", "Down"}));
    EXPECT_TRUE(waitForScreen(startTileEmpty));
    ASSERT_TRUE(waitForCapturedFrames(walkStart + 2 * SampleRate));
    const size_t walkEnd = capturedFrames();

    ASSERT_TRUE(keys({"keydown", "Escape", "sleep", "1", "keyup", "Escape"}));
    ASSERT_EQ(program.waitForExit(TimeoutMs), 0) << program.errorOutput();

    const std::vector<int16_t> samples = sdl_test::readCapturedSamples(capturePath());
    ASSERT_GE(samples.size() / 2, walkEnd);
    EXPECT_LT(peakOf(samples, 0, walkEnd), 32767) << "the mix clips";

    // Every quarter second has music: the title tune (past its first
    // quarter), the jingle's first second, the play tune before and while
    // the player walks.
    constexpr size_t Quarter = SampleRate / 4;
    for (const auto& [name, first, last] :
         {std::tuple{"title", titleStart + Quarter, titleEnd},
          std::tuple{"jingle", titleEnd + Quarter, titleEnd + 5 * Quarter},
          std::tuple{"play", playStart + Quarter, walkEnd}}) {
        const std::vector<double> stretches = loudness(samples, first, last, Quarter);
        ASSERT_FALSE(stretches.empty()) << name;
        for (size_t i = 0; i < stretches.size(); ++i) {
            EXPECT_GT(stretches[i], double{SoundingLevel})
                << name << " quarter second " << i << " is near silent";
        }
    }

    // The effect rings out well above the quieter music.
    const int musicPeak = peakOf(samples, 0, walkStart);
    EXPECT_GT(musicPeak, 300);
    EXPECT_GT(peakOf(samples, walkStart, walkEnd), 2 * musicPeak) << "no effect was heard";
}

// A game played by keys and quit mid-stage leaves its replay in the
// player's folder; the replay tool finds it the same game, and the game,
// watching it, ends on the same line.
TEST_F(RealGame, AGameQuitMidStageLeavesAReplayThatVerifiesAndWatchesToTheSameEnd) {
    ASSERT_TRUE(focus());
    ASSERT_TRUE(keys({"keydown", "z", "sleep", "1", "keyup", "z"}));
    EXPECT_TRUE(waitForScreen(showsMaze));
    ASSERT_TRUE(
        keys({"keydown", "Right", "sleep", "0.2", "keyup", "Right", "keydown", "Down", "sleep", "1",
              "keyup", "Down", "keydown", "Right", "sleep", "1", "keyup", "Right"}));
    ASSERT_TRUE(keys({"keydown", "Escape", "sleep", "1", "keyup", "Escape"}));
    ASSERT_EQ(program.waitForExit(TimeoutMs), 0) << program.errorOutput();

    std::vector<std::filesystem::path> replays;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(folder / "vesk-mirel" / "replays", error)) {
        replays.push_back(entry.path());
    }
    ASSERT_EQ(replays.size(), 1u) << error.message();
    EXPECT_EQ(replays[0].extension(), ".replay");

    const test_support::Finished verified =
        test_support::runProgram({VESK_TRACE_PROGRAM, "--root", VESK_PROGRAM_FOLDER, "--replay",
                                  replays[0].string(), "--verify"});
    ASSERT_EQ(verified.status, 0) << verified.errors;
    ASSERT_EQ(verified.lines.size(), 1u);
    const std::string endLine = verified.lines[0].substr(3);
    EXPECT_EQ(verified.lines[0].substr(0, 7), "OK end ");
    EXPECT_NE(endLine.find(" quit score="), std::string::npos) << endLine;

    test_support::ChildProcess watcher;
    ASSERT_TRUE(watcher.start({VESK_PROGRAM, "--replay", replays[0].string()},
                              {"DISPLAY=" + screen.name(), "SDL_AUDIODRIVER=disk",
                               "SDL_DISKAUDIOFILE=" + (folder / "watched.raw").string(),
                               "XDG_DATA_HOME=" + folder.string()},
                              {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}));
    std::string watched;
    ASSERT_TRUE(watcher.readLine(&watched, 2 * TimeoutMs)) << watcher.errorOutput();
    EXPECT_EQ(watched, "watched: " + endLine);
    EXPECT_EQ(watcher.waitForExit(TimeoutMs), 0) << watcher.errorOutput();
}

// The editor on the real window: E on the Title opens it (its cursor framed
// in yellow on the top-left tile); the arrow keys move the cursor, V and
// Space put a vesk, W and the left mouse button a wall; Enter saves the
// stage into the player's editor pack.
bool showsEditorCursorAtStart(const Picture& seen) {
    return closeTo(pixelAt(seen, 0, 0), 0xffff00) && closeTo(pixelAt(seen, 31, 31), 0xffff00);
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(RealGame, TheEditorOpenedByEBuildsAStageByKeysAndMouseAndSavesIt) {
    ASSERT_TRUE(focus());
    ASSERT_TRUE(keys({"keydown", "e", "sleep", "0.3", "keyup", "e"}));
    ASSERT_TRUE(waitForScreen(showsEditorCursorAtStart));
    std::vector<std::string> moves;
    for (const char* arrow : {"Right", "Right", "Right", "Down", "Down"}) {
        for (const char* word : {"keydown", arrow, "sleep", "0.1", "keyup", arrow, "sleep", "0.1"})
            moves.emplace_back(word);
    }
    ASSERT_TRUE(keys(moves));
    ASSERT_TRUE(keys({"keydown", "v",     "sleep", "0.1", "keyup", "v",     "sleep", "0.1",
                      "keydown", "space", "sleep", "0.1", "keyup", "space", "sleep", "0.1",
                      "keydown", "w",     "sleep", "0.1", "keyup", "w",     "sleep", "0.1"}));
    ASSERT_TRUE(keys({"mousemove", "--window", std::to_string(gameWindow()),
                      std::to_string(5 * TileSize + 16), std::to_string(TileSize + 16), "sleep",
                      "0.2", "mousedown", "1", "sleep", "0.2", "mouseup", "1", "sleep", "0.2"}));
    ASSERT_TRUE(keys({"keydown", "Return", "sleep", "0.2", "keyup", "Return"}));

    const std::filesystem::path pack = folder / "vesk-mirel" / "packs" / "editor";
    std::string things;
    for (int waited = 0; waited < TimeoutMs && things.empty(); waited += 50) {
        things = fileText(pack / "estage01.txt");
        if (things.empty()) usleep(50000);
    }
    std::string wanted;
    std::string maze;
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 15; ++column) {
            wanted += row == 2 && column == 3 ? "  1" : "  0";
            maze += row == 1 && column == 5 ? "  1" : "  0";
        }
        wanted += '\n';
        maze += '\n';
    }
    EXPECT_EQ(things, wanted);
    EXPECT_EQ(fileText(pack / "stage01.txt"), maze);
    EXPECT_EQ(fileText(pack / "pack.txt"), "vesk-mirel-pack 1\nname My stages\nstages 1\n");

    ASSERT_TRUE(keys({"keydown", "Escape", "sleep", "1", "keyup", "Escape"}));
    ASSERT_EQ(program.waitForExit(TimeoutMs), 0) << program.errorOutput();
}

// The Settings screen opened from the Title by S: Left rebound to A and
// Right to D there, saved as the screen closes. After a restart, D and A walk
// the player off its starting tile and back; P pauses: the picture dims and
// the panel's time stands still for three seconds, and after P again it runs
// on.
TEST_F(RealGame, KeysReboundOnTheSettingsScreenMoveThePlayerAfterARestart) {
    const Picture title = game_e2e::titlePicture(VESK_TITLE_PNG);
    ASSERT_TRUE(
        waitForScreen([&](const Picture& seen) { return game_e2e::showsTitle(seen, title); }));
    ASSERT_TRUE(focus());
    ASSERT_TRUE(keys({"keydown", "s", "sleep", "0.3", "keyup", "s"}));
    ASSERT_TRUE(
        waitForScreen([&](const Picture& seen) { return !game_e2e::showsTitle(seen, title); }));
    // Down twice to LEFT, Start, A; Down to RIGHT, Start, D; Escape.
    std::vector<std::string> presses;
    for (const char* key : {"Down", "Down", "z", "a", "Down", "z", "d", "Escape"}) {
        for (const char* word : {"keydown", key, "sleep", "0.15", "keyup", key, "sleep", "0.15"})
            presses.push_back(word);
    }
    ASSERT_TRUE(keys(presses));
    ASSERT_TRUE(
        waitForScreen([&](const Picture& seen) { return game_e2e::showsTitle(seen, title); }));
    std::ifstream file(folder / "vesk-mirel" / "settings.txt");
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_NE(saved.str().find("key_left = A, Keypad 4\n"), std::string::npos) << saved.str();
    EXPECT_NE(saved.str().find("key_right = D, Keypad 6\n"), std::string::npos) << saved.str();
    ASSERT_TRUE(keys({"keydown", "Escape", "sleep", "1", "keyup", "Escape"}));
    ASSERT_EQ(program.waitForExit(TimeoutMs), 0) << program.errorOutput();

    test_support::ChildProcess restarted;
    launch(restarted);
    ASSERT_TRUE(focus());
    ASSERT_TRUE(keys({"keydown", "z", "sleep", "1", "keyup", "z"}));
    ASSERT_TRUE(waitForScreen(showsMaze));
    ASSERT_TRUE(keys({"keydown", "d", "sleep", "0.2", "keyup", "d"}));
    EXPECT_TRUE(waitForScreen(startTileEmpty));
    ASSERT_TRUE(keys({"keydown", "a", "sleep", "0.5", "keyup", "a"}));
    EXPECT_TRUE(waitForScreen([](const Picture& seen) { return !startTileEmpty(seen); }));

    ASSERT_TRUE(keys({"keydown", "p", "sleep", "0.2", "keyup", "p"}));
    ASSERT_TRUE(waitForScreen([](const Picture& seen) { return !showsMaze(seen); }));
    const Picture stopped = panelTime(grab());
    usleep(3000000);
    EXPECT_EQ(panelTime(grab()), stopped) << "the time ran on while paused";

    ASSERT_TRUE(keys({"keydown", "p", "sleep", "0.2", "keyup", "p"}));
    ASSERT_TRUE(waitForScreen(showsMaze));
    const Picture running = panelTime(grab());
    EXPECT_TRUE(waitForScreen([&](const Picture& seen) { return panelTime(seen) != running; }));

    ASSERT_TRUE(keys({"keydown", "Escape", "sleep", "1", "keyup", "Escape"}));
    ASSERT_EQ(restarted.waitForExit(TimeoutMs), 0) << restarted.errorOutput();
}

}  // namespace
