// The browser build in a real browser: headless Chromium loads the page from
// 127.0.0.1, a key press starts the game, and what the canvas shows is held
// against the headless game drawn from the same data. The title appears as
// the headless game draws it; Z brings the stage banner, then the maze; the
// panel's time counts down at about 60 frames a second; the audio context
// runs after the gesture and its speakers carry the title's tune at the
// tune's own level, and no audio event reaches a sound device the game has
// closed; arrow keys and a game pad's left stick and d-pad move the player;
// Escape ends the run and a key starts a new one, in which a game pad's south
// button starts a game; the game stands still while its tab is hidden; the
// canvas grows by whole steps with the window, and at two device pixels a
// CSS pixel shows the title pixel for pixel; the console shows no error,
// and no warning (where the game's error output goes) but the message for
// a file that is no replay; a page that cannot load the game says why.
//
// On an emulated phone, upright and on its side, the game is started and
// played by touch alone, the picture fills the room and no control covers
// the maze; upright, a touch player opens and leaves the Settings screen,
// the Records screen, the pause and the pause menu by touch alone; a
// desktop shows no touch controls; nothing of the page is cut off at
// 1280 x 720 nor on the phones. The full-screen button shows
// only where the browser has full screen, elsewhere how to add the page to
// the home screen. The game played first leaves a replay that "Save
// replay" downloads, which the native replay tool verifies and which the
// page, picked with "Watch a replay", watches to the same end line; a file
// that is no replay gets the game's message on the page. The web app manifest lists its icons as
// their files are; the first visit transfers at most 1.5 MB; the player's folder saved as one file
// comes back as it was; with the server gone after one visit, the page reloads into the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "features/settings/settings_file.h"
#include "game/data_files.h"
#include "game/timing_and_layout.h"
#include "platform/platform.h"
#include "tests/support/child_process.h"
#include "tests/support/picture.h"
#include "tests/support/temp_dir.h"
#include "tests/web/page_drive.h"
#include "tests/web/reference_screens.h"
#include "tests/web/tune_level.h"

namespace web_test {
namespace {

using test_support::readPng;

constexpr int TimeFrames = 61;  // Play frames per step of the panel's time
// A 16-bit colour reaches the canvas through SDL's renderer, the browser's
// canvas and a screenshot: allow for the rounding on the way.
constexpr int ColourSlack = 4;
constexpr int Cell = 32;
constexpr long MostFirstVisitBytes = 1500000;
// The page's speakers carry the title's tune at the tune's own level within
// this factor either way: its level worked out from the data over the
// stretch the drive listened to, reaching a second further back since the
// tune begins a moment after the key press (loading), and brought down by
// the volume the game plays it at (its volume in the catalogue times the
// default music volume). A factor of 1.5 leaves room for the browser's
// resampling, the page's lower-quality encoding and a dropped audio buffer,
// and still catches the music heard at 8 of 10 or less.
constexpr double TitleTuneLevelFactor = 1.5;
constexpr int TitleTuneLeadMs = 1000;
constexpr int RatioViewportWidth = 1024;  // CSS pixels, as drive_page.cjs sets
constexpr int RatioViewportHeight = 768;

const char* const Phones[] = {"portrait", "landscape"};

// The touch controls and the keys they stand for (tests/web/drive_page.cjs
// moves the player away from the top-left tile and back, by a finger
// sliding across the pad and by keys): the player then stands on that tile
// facing the way back, drawn with that cell of player.png or the next
// (walking steps).
struct MoveBack {
    const char* control;  // the arrow slid to, and the key's direction
    int facingCell;
};
constexpr MoveBack MovesBack[] = {{"left", 6}, {"up", 0}};

// The moves drive_page.cjs makes in the first game's Play, in its order: an
// arrow key, the pad's left stick or its d-pad held for a moment, each
// bringing its direction's pad bit to the Play frames, after which the
// player has gone a whole tile that way.
struct PlayMove {
    const char* made;  // as the drive reports it: BY DIRECTION
    int bit;
    int acrossX, acrossY;  // the way the player goes, -1, 0 or 1
};
constexpr PlayMove PlayMoves[] = {
    {"key right", platform::PadRight, 1, 0},   {"stick left", platform::PadLeft, -1, 0},
    {"stick down", platform::PadDown, 0, 1},   {"d-pad up", platform::PadUp, 0, -1},
    {"d-pad right", platform::PadRight, 1, 0}, {"key left", platform::PadLeft, -1, 0},
};

// A Play frame of the replay tool's trace: the pad bits and where the
// player stands after it.
struct TracedFrame {
    int pad, x, y;
};

// The Play frames of `lines` (vesk_mirel_trace's output), in order.
std::vector<TracedFrame> tracedFrames(const std::vector<std::string>& lines) {
    std::vector<TracedFrame> frames;
    for (const std::string& line : lines) {
        const size_t pad = line.find("\"in\":");
        const size_t player = line.find("\"player\":[");
        if (pad == std::string::npos || player == std::string::npos) continue;
        TracedFrame frame{};
        frame.pad = std::atoi(line.c_str() + pad + 5);
        const char* at = line.c_str() + player + 10;
        char* end = nullptr;
        frame.x = static_cast<int>(std::strtol(at, &end, 10));
        frame.y = static_cast<int>(std::strtol(end + 1, nullptr, 10));
        frames.push_back(frame);
    }
    return frames;
}

bool closeTo(uint32_t seen, uint32_t wanted) {
    return test_support::closeTo(seen, wanted, ColourSlack);
}

// How many pixels of the area from (0, 0) differ beyond the slack.
int differingPixels(const Picture& seen, const Picture& wanted, int width, int height) {
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            differing += closeTo(seen.at(x, y), wanted.at(x, y)) ? 0 : 1;
        }
    }
    return differing;
}

int sumOfDifferences(const Picture& seen, int left, const Picture& digit) {
    int sum = 0;
    for (int y = 0; y < digit.height; ++y) {
        for (int x = 0; x < digit.width; ++x) {
            const uint32_t a = seen.at(left + x, y);
            const uint32_t b = digit.at(x, y);
            for (int shift = 0; shift <= 16; shift += 8) {
                sum += std::abs(static_cast<int>((a >> shift) & 0xff) -
                                static_cast<int>((b >> shift) & 0xff));
            }
        }
    }
    return sum;
}

// The number in a screenshot of the time's three digit cells: each cell is
// the digit drawn there, or none when it resembles no digit (the panel
// draws no leading zeros).
int readTime(const Picture& cells, const std::vector<Picture>& digits) {
    constexpr int MostForADigit = 8 * 8 * 3 * ColourSlack;
    int value = 0;
    for (int left = 0; left + 8 <= cells.width; left += 8) {
        int best = 0;
        for (int digit = 1; digit < 10; ++digit) {
            if (sumOfDifferences(cells, left, digits[digit]) <
                sumOfDifferences(cells, left, digits[best])) {
                best = digit;
            }
        }
        if (sumOfDifferences(cells, left, digits[best]) <= MostForADigit) {
            value = value * 10 + best;
        }
    }
    return value;
}

bool boxesMeet(const Box& a, const Box& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// An 8-bit colour as the game's 16-bit screen shows it: 5, 6 and 5 bits,
// each widened again by repeating its top bits.
uint32_t asShown(uint32_t rgb) {
    return test_support::widenRgb565(
        static_cast<uint16_t>((rgb >> 19 & 31) << 11 | (rgb >> 10 & 63) << 5 | (rgb >> 3 & 31)));
}

// How many pixels of the tile differ from the cell of the sheet, leaving
// out whatever lies beneath its clear (colour-key) pixels.
int pixelsOffCell(const Picture& tile, const Picture& sheet, int cell) {
    int off = 0;
    for (int y = 0; y < Cell; ++y) {
        for (int x = 0; x < Cell; ++x) {
            const uint32_t wanted = sheet.at(cell * Cell + x, y);
            off += wanted != 0xff00ff && !closeTo(tile.at(x, y), asShown(wanted)) ? 1 : 0;
        }
    }
    return off;
}

// How many pixels of `picture` at (left, top) of the screenshot differ,
// leaving out its clear (colour-key) pixels.
int pixelsOffPicture(const Picture& screen, int left, int top, const Picture& picture) {
    int off = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t wanted = picture.at(x, y);
            off += wanted != 0xff00ff && !closeTo(screen.at(left + x, top + y), asShown(wanted))
                       ? 1
                       : 0;
        }
    }
    return off;
}

// The pause menu's box: its grey frame's top edge, across the box.
bool pauseMenuBoxShown(const Picture& screen) {
    constexpr int Top = PausedY + PausedHeight + 16 - 8;
    constexpr int HalfWidth = 80;
    const uint32_t grey = asShown(0xa0a0a0);
    for (int x = FieldSize / 2 - HalfWidth; x < FieldSize / 2 + HalfWidth; ++x) {
        if (!closeTo(screen.at(x, Top), grey)) return false;
    }
    return true;
}

class BrowserPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new test_support::TempDir;
        reference = drawReferenceScreens(VESK_DATA_FOLDER);
        const std::string emptyHome = (folder->path() / "player-home").string();
        settingsScreen = drawScreenOpenedBy(platform::KeyS, VESK_DATA_FOLDER, emptyHome);
        recordsScreen = drawScreenOpenedBy(platform::KeyR, VESK_DATA_FOLDER, emptyHome);
        pausedWord = readPng(std::string(VESK_DATA_FOLDER) + "/" +
                             std::filesystem::path(data_files::PausedPicture).filename().string());
        digits = panelDigits(VESK_DATA_FOLDER);
        playerSheet = readPng(std::string(VESK_DATA_FOLDER) + "/player.png");
        drive = drivePage(VESK_WEB_FOLDER, folder->path().string());
        const int from = std::max(drive.audioLevelFromMs - TitleTuneLeadMs, 0);
        titleTune =
            titleTuneLevel(VESK_DATA_FOLDER, from, drive.audioLevelFromMs + 1000 - from) *
            volumeFactor(data_files::TitleMusic.volume * Settings{}.musicVolume / MaxVolume);
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    static Picture shot(const std::string& name) { return driveShot(drive, name); }

    // The screenshot of that name shows the picture the headless game drew,
    // pixel for pixel.
    static void expectShotAsDrawn(const std::string& name, const Picture& drawn) {
        ASSERT_EQ(drawn.width, 640) << "the headless game drew no picture for " << name;
        const Picture seen = shot(name);
        ASSERT_EQ(seen.width, 640);
        EXPECT_EQ(differingPixels(seen, drawn, 640, 480), 0) << name;
    }

    // The panel's time in a screenshot of its digits; -1 when it is none.
    static int timeShownIn(const std::string& file) {
        const Picture cells = readPng(file);
        if (cells.width != 24 || cells.height != 8) {
            ADD_FAILURE() << file << " is not a screenshot of the time";
            return -1;
        }
        return readTime(cells, digits);
    }

    static test_support::TempDir* folder;
    static ReferenceScreens reference;
    static Picture settingsScreen;  // the first frames of the screens S and R open
    static Picture recordsScreen;
    static Picture pausedWord;  // the word over a paused game
    static std::vector<Picture> digits;
    static Picture playerSheet;
    static PageDrive drive;
    static double titleTune;  // the title's tune's own level, as the drive listened
};

test_support::TempDir* BrowserPlay::folder = nullptr;
ReferenceScreens BrowserPlay::reference;
Picture BrowserPlay::settingsScreen;
Picture BrowserPlay::recordsScreen;
Picture BrowserPlay::pausedWord;
std::vector<Picture> BrowserPlay::digits;
Picture BrowserPlay::playerSheet;
PageDrive BrowserPlay::drive;
double BrowserPlay::titleTune = -1;

TEST_F(BrowserPlay, TheDriveGoesThroughTheWholePlay) {
    EXPECT_EQ(drive.failure, "") << drive.errorOutput;
    EXPECT_EQ(drive.exitStatus, 0) << drive.errorOutput;
    const std::vector<std::string> states{"ready", "running", "ended", "running"};
    EXPECT_EQ(drive.states, states);
}

TEST_F(BrowserPlay, TheTitleAppearsAsTheHeadlessGameDrawsIt) {
    expectShotAsDrawn("title", reference.title);
}

TEST_F(BrowserPlay, ZShowsTheStageBannerAndThenTheMaze) {
    expectShotAsDrawn("intro", reference.intro);
    // The creatures move between the first Play frame and the shot; the
    // walls and floor of the maze stay.
    ASSERT_EQ(reference.play.width, 640);
    const Picture maze = shot("maze");
    ASSERT_EQ(maze.width, 640);
    EXPECT_LT(differingPixels(maze, reference.play, FieldSize, FieldSize),
              FieldSize * FieldSize / 20);
    EXPECT_GT(differingPixels(maze, reference.intro, FieldSize, FieldSize),
              FieldSize * FieldSize / 2);
}

// The time falls by one every 61 Play frames: the page's time between its
// first and last change gives the frame rate.
TEST_F(BrowserPlay, ThePanelsTimeCountsDownAtAboutSixtyFramesASecond) {
    ASSERT_EQ(digits.size(), 10u);
    ASSERT_GE(drive.timeChanges.size(), 4u) << "the time changed too seldom";
    std::vector<int> times;
    for (const TimeChange& change : drive.timeChanges) {
        times.push_back(timeShownIn(change.shot));
    }
    EXPECT_EQ(times.front(), 100);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_EQ(times[i], times[i - 1] - 1) << "change " << i;
    }
    // The first entry is the time as Play began; the changes follow.
    const TimeChange& first = drive.timeChanges[1];
    const TimeChange& last = drive.timeChanges.back();
    const int steps = static_cast<int>(drive.timeChanges.size()) - 2;
    const double framesPerSecond = 1000.0 * TimeFrames * steps / (last.ms - first.ms);
    EXPECT_GT(framesPerSecond, 54.0);
    EXPECT_LT(framesPerSecond, 66.0);
    RecordProperty("frames_per_second", std::to_string(framesPerSecond));
}

TEST_F(BrowserPlay, TheAudioContextRunsAfterTheGesture) { EXPECT_EQ(drive.audioState, "running"); }

// What reaches the speakers over a second of the title, not only a context
// that runs: the title's tune at its own level and the game's music volume.
TEST_F(BrowserPlay, TheSpeakersCarryTheTitlesTuneAtItsOwnLevel) {
    ASSERT_GE(drive.audioLevelFromMs, 0) << drive.failure;
    ASSERT_GT(titleTune, 0) << "the title's tune did not load from " << VESK_DATA_FOLDER;
    EXPECT_GT(drive.audioLevel, titleTune / TitleTuneLevelFactor) << "the tune's own " << titleTune;
    EXPECT_LT(drive.audioLevel, titleTune * TitleTuneLevelFactor) << "the tune's own " << titleTune;
    RecordProperty("title_tune_rms", std::to_string(drive.audioLevel));
    RecordProperty("title_tune_own_rms", std::to_string(titleTune));
}

// A run ended by a replay picked to watch closes its sound device and
// opens the watching run's at once: an audio event the browser queued for
// the old one must find no handler, or SDL would mix into the device it
// freed (a wasm trap one drive in many).
TEST_F(BrowserPlay, NoAudioEventReachesASoundDeviceTheGameClosed) {
    EXPECT_EQ(drive.lateAudioEvents, 0) << drive.failure;
}

TEST_F(BrowserPlay, EscapeEndsTheRunAndAKeyStartsANewOne) {
    expectShotAsDrawn("again", reference.title);
}

TEST_F(BrowserPlay, ThePadsSouthButtonStartsAGameAsZDoes) {
    expectShotAsDrawn("pad-intro", reference.intro);
}

// Three seconds behind another tab would take the time down by three; a
// game that stands still meanwhile loses at most the step it was close to.
TEST_F(BrowserPlay, TheGameStandsStillWhileItsTabIsHidden) {
    ASSERT_EQ(digits.size(), 10u);
    EXPECT_EQ(drive.visibilityWithAnotherTab, "hidden");
    const auto hidden = drive.shots.find("hidden");
    const auto shown = drive.shots.find("shown");
    ASSERT_TRUE(hidden != drive.shots.end() && shown != drive.shots.end()) << drive.failure;
    const int before = timeShownIn(hidden->second);
    const int after = timeShownIn(shown->second);
    EXPECT_GE(after, before - 1) << "from " << before;
    EXPECT_LE(after, before);
}

TEST_F(BrowserPlay, TheCanvasGrowsByWholeSteps) {
    ASSERT_EQ(drive.canvasSizes.size(), 2u);
    EXPECT_EQ(drive.canvasSizes[0].width, 640);
    EXPECT_EQ(drive.canvasSizes[0].height, 480);
    EXPECT_EQ(drive.canvasSizes[1].width, 1280);
    EXPECT_EQ(drive.canvasSizes[1].height, 960);
}

// At two device pixels a CSS pixel the canvas still holds the title, and the
// screen shows it by whole steps of device pixels, each pixel of the game a
// square of one colour, all of it inside the window.
TEST_F(BrowserPlay, AtTwoDevicePixelsACssPixelTheScreenShowsTheTitleAsDrawn) {
    expectShotAsDrawn("ratio-title", reference.title);
    ASSERT_EQ(drive.pixelRatio, 2) << drive.failure;
    const Box& canvas = drive.ratioCanvas;
    EXPECT_GE(canvas.x, 0);
    EXPECT_GE(canvas.y, 0);
    EXPECT_LE(canvas.right(), RatioViewportWidth + 0.01);
    EXPECT_LE(canvas.bottom(), RatioViewportHeight + 0.01);
    const double step = 2 * canvas.width / 640;
    const int whole = static_cast<int>(step + 0.5);
    ASSERT_GE(whole, 1);
    EXPECT_NEAR(step, whole, 0.001) << "not a whole step: " << step;
    const auto found = drive.shots.find("ratio-screen");
    ASSERT_NE(found, drive.shots.end()) << drive.failure;
    const Picture screen = readPng(found->second);
    ASSERT_EQ(screen.width, 2 * RatioViewportWidth);
    ASSERT_EQ(screen.height, 2 * RatioViewportHeight);
    const int left = static_cast<int>(2 * canvas.x + 0.5);
    const int top = static_cast<int>(2 * canvas.y + 0.5);
    // A device pixel the screen does not show counts as differing.
    int differing = 0;
    for (int y = 0; y < 480 * whole; ++y) {
        for (int x = 0; x < 640 * whole; ++x) {
            const int sx = left + x;
            const int sy = top + y;
            const bool onScreen = sx >= 0 && sx < screen.width && sy >= 0 && sy < screen.height;
            const uint32_t wanted = reference.title.at(x / whole, y / whole);
            differing += onScreen && closeTo(screen.at(sx, sy), wanted) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0) << "of " << 640 * 480 * whole * whole << " device pixels";
}

// A browser without WebAssembly, and a page whose program or data cannot be
// fetched, say so in place of the picture.
TEST_F(BrowserPlay, APageThatCannotLoadTheGameSaysWhy) {
    const std::map<std::string, std::string> wanted{
        {"without-webassembly", "This browser cannot run WebAssembly"},
        {"without-wasm", "Loading the game failed"},
        {"without-data", "Loading the game failed"},
    };
    for (const auto& [name, beginning] : wanted) {
        const auto shown = drive.loadFailures.find(name);
        ASSERT_NE(shown, drive.loadFailures.end())
            << name << "; the drive stopped: " << drive.failure;
        EXPECT_EQ(shown->second.rfind(beginning, 0), 0u) << name << ": " << shown->second;
    }
}

TEST_F(BrowserPlay, ATouchOnStartAndThePadPlayOnAPhoneAsTheKeysDo) {
    ASSERT_EQ(playerSheet.width, 8 * Cell);
    for (const char* phone : Phones) {
        expectShotAsDrawn(std::string(phone) + "-intro", reference.intro);
        for (const MoveBack& move : MovesBack) {
            for (const char* by : {"touch", "key"}) {
                const std::string name = std::string(phone) + "-" + by + "-" + move.control;
                const auto found = drive.shots.find(name);
                ASSERT_NE(found, drive.shots.end())
                    << name << "; the drive stopped: " << drive.failure;
                const Picture tile = readPng(found->second);
                ASSERT_EQ(tile.width, Cell) << name;
                std::string offByCell;
                for (int cell = 0; cell < 8; ++cell) {
                    offByCell += " " + std::to_string(pixelsOffCell(tile, playerSheet, cell));
                }
                EXPECT_TRUE(pixelsOffCell(tile, playerSheet, move.facingCell) == 0 ||
                            pixelsOffCell(tile, playerSheet, move.facingCell + 1) == 0)
                    << name << ": the player does not stand on the top-left tile facing "
                    << move.control << "; pixels off each cell:" << offByCell;
            }
        }
    }
}

// Upright, the picture fills the width above the controls; on its side, the
// pad is left of it and Start right of it. The phone's screen shows the maze
// as the canvas holds it, all of it.
TEST_F(BrowserPlay, ThePictureFillsAPhoneWithNoControlOverTheMaze) {
    for (const char* phone : Phones) {
        const auto found = drive.phones.find(phone);
        ASSERT_NE(found, drive.phones.end()) << phone << "; the drive stopped: " << drive.failure;
        const PhoneLayout& layout = found->second;
        const Box& canvas = layout.canvas;
        EXPECT_GE(canvas.x, 0) << phone;
        EXPECT_GE(canvas.y, 0) << phone;
        EXPECT_LE(canvas.right(), layout.width + 0.01) << phone;
        EXPECT_LE(canvas.bottom(), layout.height + 0.01) << phone;
        EXPECT_FALSE(boxesMeet(canvas, layout.pad)) << phone;
        EXPECT_FALSE(boxesMeet(canvas, layout.start)) << phone;
        EXPECT_FALSE(boxesMeet(canvas, layout.buttons)) << phone;
        EXPECT_FALSE(boxesMeet(layout.pad, layout.buttons)) << phone;
        if (std::string(phone) == "portrait") {
            EXPECT_NEAR(canvas.width, layout.width, 0.01);
            EXPECT_GE(layout.pad.y, canvas.bottom());
            EXPECT_GE(layout.start.y, canvas.bottom());
            EXPECT_GE(layout.buttons.y, canvas.bottom());
        } else {
            EXPECT_GE(canvas.height, layout.height * 2 / 3);
            EXPECT_LE(layout.pad.right(), canvas.x);
            EXPECT_GE(layout.start.x, canvas.right());
            EXPECT_GE(layout.buttons.x, canvas.right());
        }

        const Picture maze = shot(std::string(phone) + "-maze");
        const auto screenShot = drive.shots.find(std::string(phone) + "-screen");
        ASSERT_NE(screenShot, drive.shots.end()) << phone;
        const Picture screen = readPng(screenShot->second);
        ASSERT_EQ(screen.width, layout.width * 3) << phone;
        // One sample in the middle of every 8 x 8 block of the maze; the
        // creatures move between the two pictures.
        const double scale = 3 * canvas.width / 640;
        int samples = 0;
        int differing = 0;
        for (int y = 4; y < FieldSize; y += 8) {
            for (int x = 4; x < FieldSize; x += 8) {
                const int sx = static_cast<int>(3 * canvas.x + (x + 0.5) * scale);
                const int sy = static_cast<int>(3 * canvas.y + (y + 0.5) * scale);
                ++samples;
                differing += closeTo(screen.at(sx, sy), maze.at(x, y)) ? 0 : 1;
            }
        }
        EXPECT_LT(differing, samples / 20) << phone << ": " << differing << " of " << samples;
    }
}

// By touch alone on the upright phone: Settings tapped on the Title opens
// the Settings screen and Menu there brings the Title back; Records tapped
// opens the Records screen and the pad's left arrow brings the Title back
// (each as the headless game draws it); in play, Pause shows the game paused
// under the word and Pause again lets it go on, and Menu opens the pause
// menu (its box under the word) and Menu again lets play go on.
TEST_F(BrowserPlay, ATouchPlayerOpensAndLeavesSettingsRecordsAndThePauseMenu) {
    expectShotAsDrawn("portrait-settings", settingsScreen);
    expectShotAsDrawn("portrait-from-settings", reference.title);
    expectShotAsDrawn("portrait-records", recordsScreen);
    expectShotAsDrawn("portrait-from-records", reference.title);
    ASSERT_GT(pausedWord.width, 0);
    for (const char* name : {"paused", "resumed", "menu", "from-menu"}) {
        const std::string shotName = std::string("portrait-") + name;
        const Picture screen = shot(shotName);
        const bool paused = name == std::string("paused") || name == std::string("menu");
        EXPECT_EQ(pixelsOffPicture(screen, PausedX, PausedY, pausedWord) == 0, paused) << shotName;
        EXPECT_EQ(pauseMenuBoxShown(screen), name == std::string("menu")) << shotName;
    }
}

// Upright on a phone the footer wraps instead of losing its last button; the
// key hint wraps instead of being cut off.
TEST_F(BrowserPlay, NothingOfThePageIsCutOffOnADesktopNorOnAPhone) {
    for (const char* place :
         {"desktop-1280", "portrait-touch", "portrait-keys", "landscape-touch", "landscape-keys"}) {
        EXPECT_EQ(drive.cut[place], "none") << place << "; the drive stopped: " << drive.failure;
    }
}

TEST_F(BrowserPlay, ADesktopShowsNoTouchControls) {
    EXPECT_EQ(drive.controlsShown["desktop"], "false");
}

// The button where the browser has full screen; elsewhere how to add the
// page to the home screen.
TEST_F(BrowserPlay, FullScreenIsOfferedOnlyWhereTheBrowserHasIt) {
    const std::map<std::string, std::string> wanted{
        {"desktop", "shown hidden"}, {"portrait", "hidden shown"}, {"landscape", "shown hidden"}};
    EXPECT_EQ(drive.fullScreen, wanted) << drive.failure;
}

TEST_F(BrowserPlay, TheManifestDescribesAnAppWithTheIconsItsFilesAre) {
    const std::map<std::string, std::string> wanted{
        {"name", "Vesk Mirel"},    {"short_name", "Vesk Mirel"},    {"start_url", "./"},
        {"display", "standalone"}, {"background_color", "#000000"}, {"theme_color", "#000000"},
    };
    EXPECT_EQ(drive.manifest, wanted) << drive.failure;
    std::map<std::string, int> sides;  // "512 maskable" -> icons
    for (const ManifestIcon& icon : drive.icons) {
        EXPECT_EQ(icon.sizes, std::to_string(icon.width) + "x" + std::to_string(icon.height))
            << icon.src;
        ++sides[std::to_string(icon.width) + " " + icon.purpose];
    }
    const std::map<std::string, int> wantedSides{
        {"192 any", 1}, {"512 any", 1}, {"512 maskable", 1}};
    EXPECT_EQ(sides, wantedSides);
}

TEST_F(BrowserPlay, AfterOneVisitThePageReloadsIntoTheTitleWithTheServerGone) {
    expectShotAsDrawn("offline-title", reference.title);
}

TEST_F(BrowserPlay, TheFirstVisitTransfersAtMostOnePointFiveMegabytes) {
    EXPECT_GT(drive.transferred, 0) << drive.failure;
    EXPECT_LE(drive.transferred, MostFirstVisitBytes);
    RecordProperty("first_visit_bytes", std::to_string(drive.transferred));
}

TEST_F(BrowserPlay, ExportAndImportPutThePlayersFolderBackAsItWas) {
    const std::map<std::string, std::string> wanted{{"restored", "yes"}, {"refused", "yes"}};
    EXPECT_EQ(drive.dataChecks, wanted) << drive.failure;
}

TEST_F(BrowserPlay, TheGamePlayedLeavesAReplayThatVerifiesHereAndWatchesToItsEnd) {
    ASSERT_NE(drive.replay.count("saved"), 0u) << drive.failure;
    const test_support::Finished verified =
        test_support::runProgram({VESK_TRACE_PROGRAM, "--root", VESK_BUILD_ROOT, "--replay",
                                  drive.replay["saved"], "--verify"});
    EXPECT_EQ(verified.status, 0) << verified.errors;
    ASSERT_EQ(verified.lines.size(), 1u) << verified.errors;
    // Escape ended the game mid-stage.
    const std::string& verdict = verified.lines[0];
    EXPECT_EQ(verdict.rfind("OK end ", 0), 0u) << verdict;
    EXPECT_NE(verdict.find(" quit score="), std::string::npos) << verdict;
    EXPECT_EQ("OK " + drive.replay["watched"], verdict);
}

// The bits held in the replay kept of the first game, run by run (frames
// with nothing held between them), are the moves' bits in order: a move
// whose key or pad the game missed leaves a run out. From where each run
// began to where the next began, the native replay tool plays the player a
// whole tile that move's way.
TEST_F(BrowserPlay, ArrowKeysAndThePadsStickAndDPadMoveThePlayer) {
    std::vector<std::string> made;
    std::string wanted;
    for (const PlayMove& move : PlayMoves) {
        made.push_back(move.made);
        wanted += " " + std::to_string(move.bit);
    }
    EXPECT_EQ(drive.moves, made) << drive.failure;
    ASSERT_NE(drive.replay.count("saved"), 0u) << drive.failure;
    const test_support::Finished traced = test_support::runProgram(
        {VESK_TRACE_PROGRAM, "--root", VESK_BUILD_ROOT, "--replay", drive.replay["saved"]});
    ASSERT_EQ(traced.status, 0) << traced.errors;
    const std::vector<TracedFrame> frames = tracedFrames(traced.lines);
    std::vector<size_t> runStarts;
    std::string held;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].pad != 0 && (i == 0 || frames[i].pad != frames[i - 1].pad)) {
            runStarts.push_back(i);
            held += " " + std::to_string(frames[i].pad);
        }
    }
    ASSERT_EQ(held, wanted) << "held in Play, run by run, against the bits of the moves made";
    runStarts.push_back(frames.size());
    for (size_t i = 0; i + 1 < runStarts.size(); ++i) {
        const PlayMove& move = PlayMoves[i];
        const TracedFrame& before = frames[runStarts[i] > 0 ? runStarts[i] - 1 : 0];
        const TracedFrame& then = frames[runStarts[i + 1] - 1];
        const int gone = (then.x - before.x) * move.acrossX + (then.y - before.y) * move.acrossY;
        EXPECT_GE(gone, Cell) << move.made << ": the player went from " << before.x << ","
                              << before.y << " to " << then.x << "," << then.y;
    }
}

// The music volume lowered on the Settings screen, and a high score kept in
// the player's folder, both reach the game after the page is reloaded.
TEST_F(BrowserPlay, ASettingAndAKeptHighScoreSurviveAReload) {
    EXPECT_EQ(drive.kept["setting"], "music_volume = 9") << drive.failure;
    EXPECT_EQ(drive.kept["start"], "start 1 high=4200") << drive.failure;
}

TEST_F(BrowserPlay, AFileThatIsNoReplayGetsTheGamesMessageOnThePage) {
    EXPECT_EQ(drive.replay["refused"],
              "cannot watch 'not-a-replay.txt': line 1: not a Vesk Mirel replay (its first line "
              "is 'vesk-mirel-replay' and the format version, 1 to 3)")
        << drive.failure;
}

TEST_F(BrowserPlay, TheConsoleShowsNoError) {
    for (const std::string& error : drive.errors) {
        ADD_FAILURE() << error;
    }
}

// The page shows the game's error output as console warnings: the one the
// game should print is why the file that is no replay was refused (once on
// the page's message, once as the program's own line).
TEST_F(BrowserPlay, TheConsoleWarnsOfNothingButTheFileThatIsNoReplay) {
    const std::string& refused = drive.replay["refused"];
    const size_t reason = refused.find("': ");
    ASSERT_NE(reason, std::string::npos) << refused << drive.failure;
    for (const std::string& warning : drive.warnings) {
        EXPECT_NE(warning.find(refused.substr(reason + 3)), std::string::npos) << warning;
    }
}

}  // namespace
}  // namespace web_test
