#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/platform.h"
#include "tests/platform/platform_test.h"
#include "tests/platform/sound_test_helpers.h"
#include "tests/support/fixture_files.h"

namespace {

// A 440 Hz tone of the given amplitude, interleaved over the channels.
std::vector<int16_t> tone(int rate, int channels, int milliseconds, double amplitude) {
    std::vector<int16_t> samples;
    const int frames = rate * milliseconds / 1000;
    for (int frame = 0; frame < frames; ++frame) {
        const double value = amplitude * std::sin(2.0 * M_PI * 440.0 * frame / rate);
        for (int channel = 0; channel < channels; ++channel) samples.push_back(static_cast<int16_t>(value));
    }
    return samples;
}

double rootMeanSquare(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (const int16_t sample : samples) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

struct OggCase {
    int rate;
    int channels;
};

class OggVorbis : public PlatformTest, public ::testing::WithParamInterface<OggCase> {};

TEST_P(OggVorbis, DecodesToItsLengthAndLoudness) {
    const OggCase& format = GetParam();
    ASSERT_TRUE(test_support::writeOgg("data/tone.ogg", format.rate, format.channels,
                                       tone(format.rate, format.channels, 500, 10000)));
    const int sound = platform::loadSound("data/tone.ogg", 3);
    ASSERT_GE(sound, 0);
    platform::playSound(sound, platform::PlayOnce, 1);
    const std::vector<int16_t> heard = renderFrames(4410);
    EXPECT_NEAR(rootMeanSquare(heard), 10000 / std::sqrt(2.0), 700);
    platform::wait(380);  // 480 ms in
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    platform::wait(30);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, OggVorbis,
                         ::testing::Values(OggCase{44100, 2}, OggCase{22050, 1}, OggCase{48000, 2}));

using OggTest = PlatformTest;

TEST_F(OggTest, MoreThanTwoChannelsDoNotLoad) {
    ASSERT_TRUE(test_support::writeOgg("data/three.ogg", 44100, 3, tone(44100, 3, 100, 1000)));
    EXPECT_EQ(platform::loadSound("data/three.ogg", 3), -1);
}

TEST_F(OggTest, DamagedStreamsDoNotLoadOrLoadShorter) {
    ASSERT_TRUE(test_support::writeOgg("data/tone.ogg", 44100, 2, tone(44100, 2, 500, 10000)));
    std::ifstream in("data/tone.ogg", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 200u);

    ASSERT_TRUE(test_support::writeBytes("data/head.ogg", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100)));
    EXPECT_EQ(platform::loadSound("data/head.ogg", 3), -1);

    std::vector<uint8_t> garbled = bytes;
    for (size_t i = 4; i < garbled.size(); ++i) garbled[i] = static_cast<uint8_t>(i * 37);
    ASSERT_TRUE(test_support::writeBytes("data/garbled.ogg", garbled));
    EXPECT_EQ(platform::loadSound("data/garbled.ogg", 3), -1);

    ASSERT_TRUE(test_support::writeBytes("data/half.ogg",
                                         std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2))));
    const int half = platform::loadSound("data/half.ogg", 3);
    if (half >= 0) {
        platform::playSound(half, platform::PlayOnce, 1);
        platform::wait(400);
        EXPECT_EQ(platform::soundPlaying(half), 0);
    }
}

}  // namespace
