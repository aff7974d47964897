// The browser build in a real browser: headless Chromium loads the page from
// 127.0.0.1, a key press starts the game, and what the canvas shows is held
// against the headless game drawn from the same data. The title appears as
// the headless game draws it; Z brings the stage banner, then the maze; the
// panel's time counts down at about 60 frames a second; the audio context
// runs after the gesture; Escape ends the run and a key starts a new one, in
// which a game pad's south button starts a game; the game stands still while
// its tab is hidden; the canvas grows by whole steps with the window; the
// console shows no error; a page that cannot load the game says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/web/page_drive.h"
#include "tests/web/reference_screens.h"

namespace web_test {
namespace {

constexpr int FieldSize = 480;  // the maze's square; the panel is to its right
constexpr int TimeFrames = 61;  // Play frames per step of the panel's time
// A 16-bit colour reaches the canvas through SDL's renderer, the browser's
// canvas and a screenshot: allow for the rounding on the way.
constexpr int ColourSlack = 4;

bool closeTo(uint32_t seen, uint32_t wanted) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int difference =
            static_cast<int>((seen >> shift) & 0xff) - static_cast<int>((wanted >> shift) & 0xff);
        if (std::abs(difference) > ColourSlack) {
            return false;
        }
    }
    return true;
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

class BrowserPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new test_support::TempDir;
        reference = drawReferenceScreens(VESK_DATA_FOLDER);
        digits = panelDigits(VESK_DATA_FOLDER);
        drive = drivePage(VESK_WEB_FOLDER, folder->path().string());
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    // The screenshot of that name, checked to be the whole 640 x 480 canvas.
    static Picture shot(const std::string& name) {
        const auto found = drive.shots.find(name);
        if (found == drive.shots.end()) {
            ADD_FAILURE() << "no " << name << " screenshot; the drive stopped: " << drive.failure;
            return {};
        }
        Picture picture = readPng(found->second);
        EXPECT_EQ(picture.width, 640) << name;
        EXPECT_EQ(picture.height, 480) << name;
        return picture;
    }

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
    static std::vector<Picture> digits;
    static PageDrive drive;
};

test_support::TempDir* BrowserPlay::folder = nullptr;
ReferenceScreens BrowserPlay::reference;
std::vector<Picture> BrowserPlay::digits;
PageDrive BrowserPlay::drive;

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

TEST_F(BrowserPlay, TheConsoleShowsNoError) {
    for (const std::string& error : drive.errors) {
        ADD_FAILURE() << error;
    }
}

}  // namespace
}  // namespace web_test
