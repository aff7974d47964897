/*
 * Checks, by reading back headless pixels, how boxes and images are drawn under the blend in
 * force. One table of colours and strengths drives two parameterised suites, so boxes and images
 * must give the same results. Blend and screen contents last from call to call, so the order of
 * setBlend and the draws decides each expected pixel.
 */
#include <vector>

#include "platform/platform.h"
#include "tests/platform/platform_test.h"
#include "tests/support/fixture_files.h"

namespace {

// `strength` is a plain int so that cases can pass values outside 0 to 255, such as 300 and -20.
struct AddCase {
    const char* name;
    uint16_t below;
    uint16_t drawn;
    int strength;
    uint16_t expected;
};

std::ostream& operator<<(std::ostream& out, const AddCase& add) { return out << add.name; }

// Nothing is masked: red and blue must be 0 to 31 and green 0 to 63, or bits spill into the
// neighbouring channel.
uint16_t rgb565(int red5, int green6, int blue5) {
    return static_cast<uint16_t>(red5 << 11 | green6 << 5 | blue5);
}

// Each channel gains drawn channel x strength / 255 in its own precision and
// stops at its top.
const AddCase AddCases[] = {
    {"FullOnBlack", 0, 0xFFFF, 255, 0xFFFF},
    {"HalfOnBlack", 0, 0xFFFF, 128, rgb565(15, 31, 15)},
    {"StrengthAbove255IsClamped", 0, 0xFFFF, 300, 0xFFFF},
    {"StrengthBelowZeroAddsNothing", rgb565(3, 4, 5), 0xFFFF, -20, rgb565(3, 4, 5)},
    {"ZeroStrengthAddsNothing", rgb565(3, 4, 5), 0xFFFF, 0, rgb565(3, 4, 5)},
    {"YellowAt128", rgb565(2, 10, 4), rgb565(31, 63, 0), 128, rgb565(17, 41, 4)},
    {"SaturatesPerChannel", rgb565(30, 60, 1), rgb565(31, 63, 31), 255, rgb565(31, 63, 31)},
    {"RedFullStaysFull", rgb565(31, 0, 0), rgb565(31, 63, 0), 255, rgb565(31, 63, 0)},
    {"SmallAmountsRoundDown", rgb565(1, 1, 1), rgb565(1, 1, 1), 254, rgb565(1, 1, 1)},
};

class AdditiveBox : public PlatformTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AdditiveBox, AddsTheScaledColourSaturating) {
    const AddCase& add = GetParam();
    // Drawn before the additive blend is set, so the background holds exactly `below`.
    platform::drawBox(0, 0, 640, 480, add.below, 1);
    platform::setBlend(platform::BlendAdd, add.strength);
    platform::drawBox(10, 10, 30, 20, add.drawn, 1);
    EXPECT_EQ(headless::pixel(10, 10), add.expected);
    // The right and bottom edges are exclusive: x 29 is the last column of a box ending at 30.
    EXPECT_EQ(headless::pixel(29, 19), add.expected);
    EXPECT_EQ(headless::pixel(30, 19), add.below);
    EXPECT_EQ(headless::pixel(9, 10), add.below);
}

class AdditiveImage : public PlatformTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AdditiveImage, AddsTheScaledPixelsSaturating) {
    const AddCase& add = GetParam();
    // Widens each channel to 8 bits with zeros below, so reducing it to 565 gives `drawn` back:
    // red 31 becomes 248, and 248 >> 3 is 31.
    const int red = (add.drawn >> 11) << 3, green = ((add.drawn >> 5) & 63) << 2,
              blue = (add.drawn & 31) << 3;
    // The second pixel is magenta, which must be left out when drawn with 1 as the last argument:
    // (101, 100) keeps the background.
    const std::vector<uint8_t> pixels = {static_cast<uint8_t>(red),
                                         static_cast<uint8_t>(green),
                                         static_cast<uint8_t>(blue),
                                         255,
                                         0,
                                         255};
    ASSERT_TRUE(test_support::writePng("data/add.png", 2, 1, pixels));
    const int image = platform::loadImage("data/add.png");
    platform::drawBox(0, 0, 640, 480, add.below, 1);
    platform::setBlend(platform::BlendAdd, add.strength);
    platform::drawImage(100, 100, image, 1);
    platform::drawImage(100, 101, image, 0);
    EXPECT_EQ(headless::pixel(100, 100), add.expected);
    EXPECT_EQ(headless::pixel(101, 100), add.below);
    EXPECT_EQ(headless::pixel(100, 101), add.expected);
}

// GoogleTest needs these names unique within a suite and free of spaces and dashes.
const auto names = [](const ::testing::TestParamInfo<AddCase>& info) {
    return std::string(info.param.name);
};
INSTANTIATE_TEST_SUITE_P(Cases, AdditiveBox, ::testing::ValuesIn(AddCases), names);
INSTANTIATE_TEST_SUITE_P(Cases, AdditiveImage, ::testing::ValuesIn(AddCases), names);

using BlendTest = PlatformTest;

// Every strength, on boxes and images alike: the share added is the drawn
// channel x strength / 255, rounded down.
TEST_F(BlendTest, EveryStrengthAddsItsShareRoundedDown) {
    const std::vector<uint8_t> white = {255, 255, 255};
    ASSERT_TRUE(test_support::writePng("data/white.png", 1, 1, white));
    const int image = platform::loadImage("data/white.png");
    for (int strength = 0; strength <= 255; ++strength) {
        // Back to plain drawing, so the black box really clears both pixels; under the additive
        // blend it would add nothing and the shares would pile up from round to round.
        platform::setBlend(platform::BlendNone, 0);
        platform::drawBox(0, 0, 2, 1, 0, 1);
        platform::setBlend(platform::BlendAdd, strength);
        platform::drawBox(0, 0, 1, 1, 0xFFFF, 1);
        platform::drawImage(1, 0, image, 1);
        const uint16_t expected =
            rgb565(31 * strength / 255, 63 * strength / 255, 31 * strength / 255);
        ASSERT_EQ(headless::pixel(0, 0), expected) << strength;
        ASSERT_EQ(headless::pixel(1, 0), expected) << strength;
    }
}

// A paused game's picture: every channel halved, the word drawn plainly over
// it although the game's additive blend is in force, which stays for what
// the game draws next.
TEST_F(BlendTest, TheDimmedPictureTakesItsWordPlainlyAndKeepsTheBlend) {
    const std::vector<uint8_t> grey = {128, 128, 128};
    ASSERT_TRUE(test_support::writePng("data/grey.png", 1, 1, grey));
    const int image = platform::loadImage("data/grey.png");
    platform::drawBox(0, 0, 640, 480, rgb565(31, 63, 31), 1);
    platform::drawBox(0, 0, 1, 1, rgb565(9, 17, 5), 1);
    platform::setBlend(platform::BlendAdd, 255);
    platform::dimScreenUnder(image, 2, 0);
    EXPECT_EQ(headless::pixel(0, 0), rgb565(4, 8, 2));
    EXPECT_EQ(headless::pixel(639, 479), rgb565(15, 31, 15));
    // Grey 128 is (16, 32, 16) in 565. Added to the dimmed (15, 31, 15) it would have given (31,
    // 63, 31).
    EXPECT_EQ(headless::pixel(2, 0), rgb565(16, 32, 16));
    // Shows that the additive blend survived: (4, 8, 2) plus (1, 1, 1) is (5, 9, 3), where a plain
    // box would leave (1, 1, 1).
    platform::drawBox(0, 0, 1, 1, rgb565(1, 1, 1), 1);
    EXPECT_EQ(headless::pixel(0, 0), rgb565(5, 9, 3));
}

TEST_F(BlendTest, AdditiveStaysInForceUntilSetBack) {
    platform::setBlend(platform::BlendAdd, 255);
    platform::drawBox(0, 0, 10, 10, rgb565(1, 2, 3), 1);
    platform::drawBox(0, 0, 10, 10, rgb565(1, 2, 3), 1);
    EXPECT_EQ(headless::pixel(5, 5), rgb565(2, 4, 6));
    // Strength 255 stays the same, so only the change of mode can make the next box replace the
    // colour.
    platform::setBlend(platform::BlendNone, 255);
    platform::drawBox(0, 0, 10, 10, rgb565(1, 2, 3), 1);
    EXPECT_EQ(headless::pixel(5, 5), rgb565(1, 2, 3));
}

TEST_F(BlendTest, AdditiveOutlineAddsOncePerPixel) {
    platform::setBlend(platform::BlendAdd, 255);
    platform::drawBox(10, 10, 14, 14, rgb565(1, 1, 1), 0);
    // A corner belongs to two sides of the outline; adding it with both would give (2, 2, 2).
    for (const int corner : {10, 13}) {
        EXPECT_EQ(headless::pixel(corner, 10), rgb565(1, 1, 1));
        EXPECT_EQ(headless::pixel(corner, 13), rgb565(1, 1, 1));
    }
    EXPECT_EQ(headless::pixel(11, 11), 0);
}

TEST_F(BlendTest, UnknownModesDrawPlainly) {
    platform::drawBox(0, 0, 10, 10, rgb565(4, 4, 4), 1);
    // If mode 1 added at this strength, the pixel would be (4, 5, 5) instead of the drawn colour.
    platform::setBlend(1, 128);
    platform::drawBox(0, 0, 10, 10, rgb565(1, 2, 3), 1);
    EXPECT_EQ(headless::pixel(5, 5), rgb565(1, 2, 3));
}

}  // namespace
