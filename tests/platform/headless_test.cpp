/*
 * Pins down the headless platform that other tests can build on: a virtual clock, scripted input
 * and window events, a log of sound calls and a readable back buffer. Tests set a state through
 * the headless functions, act through the platform functions as the game would, and read the
 * outcome back from either side. Time passes here by waits and by the set cost of a flip, so the
 * expected times are exact numbers.
 */
#include <vector>

#include "platform/common/png_io.h"
#include "platform/platform.h"
#include "tests/platform/platform_test.h"
#include "tests/support/fixture_files.h"

namespace {

using HeadlessTest = PlatformTest;

TEST_F(HeadlessTest, ClockMovesOnlyThroughWaitAndPaidFlips) {
    EXPECT_EQ(headless::clock(), 0);
    EXPECT_EQ(platform::milliseconds(), 0);
    platform::wait(16);
    platform::wait(0);
    // Zero and negative waits leave the clock alone; it must not run backwards, so the total stays
    // at 16.
    platform::wait(-40);
    EXPECT_EQ(platform::milliseconds(), 16);
    // A flip costs nothing until setFlipCost is called, but it is counted all the same, hence two
    // flips at the end.
    platform::flipScreen();
    EXPECT_EQ(headless::clock(), 16);
    headless::setFlipCost(5);
    platform::flipScreen();
    EXPECT_EQ(headless::clock(), 21);
    EXPECT_EQ(headless::flipCount(), 2);
}

// The game's own pacing: after the flip it waits out what is left of 16 ms.
void pacedFrame() {
    const int start = platform::milliseconds();
    platform::flipScreen();
    const int spent = platform::milliseconds() - start;
    // A flip that took 16 ms or more leaves nothing to wait for, so a slow frame lasts as long as
    // its flip.
    if (spent < 16) platform::wait(16 - spent);
}

// Sixty free flips are padded to 16 ms each, 960 in all. Ten flips of 20 ms get no padding and add
// 200, which gives 1160.
TEST_F(HeadlessTest, PacedFramesTakeSixteenMillisecondsOrTheirFlipCost) {
    for (int frame = 0; frame < 60; ++frame) pacedFrame();
    EXPECT_EQ(headless::clock(), 960);
    headless::setFlipCost(20);
    for (int frame = 0; frame < 10; ++frame) pacedFrame();
    EXPECT_EQ(headless::clock(), 1160);
    EXPECT_EQ(headless::flipCount(), 70);
}

TEST_F(HeadlessTest, FlipHookRunsAfterEveryFlip) {
    std::vector<int64_t> seen;
    headless::setFlipCost(3);
    // The hook is a plain function pointer, so the lambda can't capture; the vector reaches it
    // through the context pointer.
    headless::setFlipHook(
        [](void* context) {
            static_cast<std::vector<int64_t>*>(context)->push_back(headless::clock());
        },
        &seen);
    platform::flipScreen();
    platform::flipScreen();
    // The first entry is 3, not 0: the flip's cost is already on the clock when the hook runs.
    EXPECT_EQ(seen, (std::vector<int64_t>{3, 6}));
}

TEST_F(HeadlessTest, PadKeysAndWindowAreScripted) {
    EXPECT_EQ(platform::readPad(), 0);
    headless::setPad(platform::PadLeft | platform::PadStart);
    EXPECT_EQ(platform::readPad(), platform::PadLeft | platform::PadStart);
    int calls = 0;
    // From here the source answers instead of the pad state set above, which is why the next read
    // gives 0 and not PadLeft with PadStart. The counter makes the second call return PadUp, so
    // the test also shows that one read asks the source exactly once.
    headless::setPadSource(
        [](void* context) { return ++*static_cast<int*>(context) == 2 ? platform::PadUp : 0; },
        &calls);
    EXPECT_EQ(platform::readPad(), 0);
    EXPECT_EQ(platform::readPad(), platform::PadUp);

    EXPECT_EQ(platform::keyDown(platform::KeyEscape), 0);
    headless::setKey(platform::KeyEscape, true);
    EXPECT_EQ(platform::keyDown(platform::KeyEscape), 1);
    // Key codes outside the known range read as not pressed.
    EXPECT_EQ(platform::keyDown(-3), 0);
    EXPECT_EQ(platform::keyDown(100000), 0);

    EXPECT_EQ(platform::processMessages(), 0);
    headless::closeWindow();
    EXPECT_EQ(platform::processMessages(), -1);
    // Closing is a lasting state, not an event that the first call uses up.
    EXPECT_EQ(platform::processMessages(), -1);
}

TEST_F(HeadlessTest, PressedNamesBindingsAndWindowAreScriptedAndNoted) {
    EXPECT_EQ(platform::takePressedKey(), "");
    headless::pressKey("A");
    headless::pressPadButton("x");
    EXPECT_EQ(platform::takePressedKey(), "A");
    // Taking a press consumes it, so the second call finds an empty name. Keys and pad buttons are
    // kept apart: taking the key leaves the button waiting.
    EXPECT_EQ(platform::takePressedKey(), "");
    EXPECT_EQ(platform::takePressedPadButton(), "x");
    EXPECT_EQ(platform::takePressedPadButton(), "");

    EXPECT_TRUE(platform::bindKeys(platform::BindLeft, "A", "Keypad 4"));
    EXPECT_TRUE(platform::bindPadButtons("b", "start"));
    EXPECT_EQ(headless::boundKey(platform::BindLeft, 0), "A");
    EXPECT_EQ(headless::boundKey(platform::BindLeft, 1), "Keypad 4");
    EXPECT_EQ(headless::boundPadButton(0), "b");
    EXPECT_EQ(headless::boundPadButton(1), "start");
    // An action number outside the bindable ones is refused by the return value.
    EXPECT_FALSE(platform::bindKeys(6, "A", ""));

    EXPECT_EQ(headless::windowScale(), 1);
    platform::setWindowScale(0);
    EXPECT_EQ(headless::windowScale(), 0);
    // The two calls count in opposite senses: window mode 0 means full screen 1.
    platform::setWindowMode(0);
    EXPECT_EQ(platform::fullScreen(), 1);
    platform::setFullScreen(0);
    EXPECT_EQ(platform::fullScreen(), 0);
}

// The kept copy comes back whatever was drawn since; the blend is told as set.
TEST_F(HeadlessTest, KeptScreenComesBackAndTheBlendIsTold) {
    // Paints the pixels at x = 0 and 1 only, so the black pixel at x = 2 later shows that the copy
    // is restored as it was and not filled.
    platform::drawBox(0, 0, 2, 1, platform::colourOf(255, 0, 0), 1);
    platform::keepScreen();
    platform::clearScreen();
    EXPECT_EQ(headless::pixel(1, 0), 0);
    platform::restoreScreen();
    EXPECT_EQ(headless::pixel(1, 0), 0xF800);
    EXPECT_EQ(headless::pixel(2, 0), 0);
    int mode = -1;
    int strength = -1;
    platform::setBlend(platform::BlendAdd, 300);
    platform::currentBlend(mode, strength);
    EXPECT_EQ(mode, platform::BlendAdd);
    // The strength is clamped to 255 before it is stored.
    EXPECT_EQ(strength, 255);
    platform::setBlend(platform::BlendNone, 0);
    platform::currentBlend(mode, strength);
    EXPECT_EQ(mode, platform::BlendNone);
}

TEST_F(HeadlessTest, StartFailsOnlyWhenToldTo) {
    EXPECT_EQ(platform::startLibrary(), 0);
    headless::setStartFails(true);
    EXPECT_EQ(platform::startLibrary(), -1);
}

TEST_F(HeadlessTest, ResetRestoresTheFirstState) {
    // Each call up to the reset moves some state away from its start value, so that the checks
    // below can't pass by accident. The sound call with handle -1 is enough to put an entry in the
    // log.
    platform::wait(100);
    headless::setFlipCost(7);
    platform::flipScreen();
    headless::setPad(platform::PadDown);
    headless::setKey(platform::KeyEscape, true);
    headless::closeWindow();
    headless::setStartFails(true);
    platform::setBlend(platform::BlendAdd, 255);
    platform::setTransparentColour(0, 0, 0);
    platform::drawBox(0, 0, 10, 10, 0xFFFF, 1);
    platform::playSound(-1, platform::PlayOnce, 1);

    headless::reset();
    EXPECT_EQ(headless::clock(), 0);
    EXPECT_EQ(headless::flipCount(), 0);
    EXPECT_EQ(platform::readPad(), 0);
    EXPECT_EQ(platform::keyDown(platform::KeyEscape), 0);
    EXPECT_EQ(platform::processMessages(), 0);
    EXPECT_EQ(platform::startLibrary(), 0);
    EXPECT_TRUE(headless::soundLog().empty());
    EXPECT_EQ(headless::pixel(5, 5), 0);
    // Were the flip cost of 7 still set, this flip would move the clock.
    platform::flipScreen();
    EXPECT_EQ(headless::clock(), 0);
    // Drawn twice on purpose: one additive box over black looks like a plain one, but a second
    // would double the channels and give 0x1082 instead of 0x0841.
    platform::drawBox(0, 0, 10, 10, 0x0841, 1);
    platform::drawBox(0, 0, 10, 10, 0x0841, 1);
    EXPECT_EQ(headless::pixel(5, 5), 0x0841);  // plain drawing again
    ASSERT_TRUE(test_support::writePng("data/black.png", 1, 1, {0, 0, 0}));
    // Drawn with transparency over 0x0841: if black were still the key, the old colour would stay
    // visible.
    platform::drawImage(5, 5, platform::loadImage("data/black.png"), 1);
    EXPECT_EQ(headless::pixel(5, 5), 0);  // black is no longer the key
}

TEST_F(HeadlessTest, SoundLogRecordsPlaysAndStopsWithTheClock) {
    const std::vector<int16_t> samples(441, 100);
    ASSERT_TRUE(test_support::writeWav("data/beep.wav", 44100, 1, 16, samples));
    const int beep = platform::loadSound("data/beep.wav", 3);
    platform::playSound(beep, platform::PlayOnce, 1);
    platform::wait(25);
    platform::playSound(beep, platform::PlayLoop, 1);
    platform::stopSound(beep);
    // A call with an invalid handle is logged too, so a test can see that the game made it.
    platform::playSound(-1, platform::PlayOnce, 1);
    const std::vector<headless::SoundEvent>& log = headless::soundLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].ms, 0);
    EXPECT_EQ(log[0].handle, beep);
    EXPECT_EQ(log[0].call, headless::SoundCall::PlayOnce);
    EXPECT_EQ(log[1].ms, 25);
    EXPECT_EQ(log[1].call, headless::SoundCall::PlayLoop);
    EXPECT_EQ(log[2].call, headless::SoundCall::Stop);
    EXPECT_EQ(log[3].handle, -1);
    headless::clearSoundLog();
    EXPECT_TRUE(headless::soundLog().empty());
}

TEST_F(HeadlessTest, ScreenshotHoldsTheBackBuffer) {
    // White first, then single marked pixels over it: two in opposite corners and one inside,
    // which would expose a flipped, shifted or transposed picture.
    platform::drawBox(0, 0, 640, 480, platform::colourOf(255, 255, 255), 1);
    platform::drawBox(10, 20, 11, 21, platform::colourOf(255, 0, 0), 1);
    platform::drawBox(639, 479, 640, 480, platform::colourOf(0, 0, 255), 1);
    platform::drawBox(0, 0, 1, 1, platform::colourOf(0, 0, 0), 1);
    ASSERT_TRUE(headless::saveScreenshot("shot.png"));
    platform::common::RgbPicture picture;
    ASSERT_TRUE(platform::common::readPng("shot.png", picture));
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    const auto at = [&](int x, int y) {
        // Three bytes a pixel, row after row: the pixel at 10, 20 starts at byte (20 * 640 + 10) *
        // 3 = 38430. The size checks above must come first, as this index relies on them.
        const uint8_t* rgb = &picture.rgb[static_cast<size_t>(y * 640 + x) * 3];
        return std::vector<int>{rgb[0], rgb[1], rgb[2]};
    };
    // Full channels come back as 255, so the 5 and 6 bit values are widened to the whole 8-bit
    // range and not merely shifted up, which would give 248 and 252.
    EXPECT_EQ(at(5, 5), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(at(10, 20), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(at(639, 479), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(at(0, 0), (std::vector<int>{0, 0, 0}));
    // The folder doesn't exist, and the failure is reported by the return value.
    EXPECT_FALSE(headless::saveScreenshot("no/such/folder/shot.png"));
}

}  // namespace
