// Sound files that claim far more than they hold cost what they hold to
// accept or refuse: an Ogg's length is read from its headers, never decoded
// at load, and a long WAV is resampled as it plays instead of into one
// buffer. Both limits stand at ten minutes of sound.
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/common/sound_store.h"
#include "platform/platform.h"
#include "tests/platform/platform_test.h"
#include "tests/platform/sound_test_helpers.h"
#include "tests/support/fixture_files.h"

namespace {

constexpr int HighestRate = 384000;

std::vector<uint8_t> readBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// Accepted, the sound holds the file it was given and nothing decoded.
void expectHoldsOnlyItsFile(int sound, const char* path) {
    const platform::common::Sound* held = platform::common::soundAt(sound);
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->frames.empty());
    EXPECT_EQ(held->stream.bytes, readBytes(path));
}

// Lasts exactly `seconds` on the virtual clock.
void expectLasts(int sound, int seconds) {
    platform::playSound(sound, platform::PlayOnce, 1);
    platform::wait(seconds * 1000 - 1);
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    platform::wait(1);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
}

using HostileSound = PlatformTest;

TEST_F(HostileSound, OggClaimingMoreThanTenMinutesIsRefusedFromItsHeadersEveryTime) {
    const std::vector<int16_t> silence(44100, 0);
    ASSERT_TRUE(test_support::writeOgg("data/long.ogg", 44100, 1, silence,
                                       {HighestRate, 601LL * HighestRate}));
    EXPECT_LT(readBytes("data/long.ogg").size(), 20000u);
    EXPECT_EQ(platform::loadSound("data/long.ogg", 3), -1);
    EXPECT_EQ(platform::loadSound("data/long.ogg", 3), -1);

    // The same name with other content is looked at afresh.
    ASSERT_TRUE(test_support::writeOgg("data/long.ogg", 44100, 1, silence));
    EXPECT_GE(platform::loadSound("data/long.ogg", 3), 0);
}

TEST_F(HostileSound, OggClaimingJustUnderTenMinutesLoadsWithoutDecoding) {
    const std::vector<int16_t> silence(44100, 0);
    ASSERT_TRUE(test_support::writeOgg("data/long.ogg", 44100, 1, silence,
                                       {HighestRate, 599LL * HighestRate}));
    const int sound = platform::loadSound("data/long.ogg", 3);
    ASSERT_GE(sound, 0);
    expectHoldsOnlyItsFile(sound, "data/long.ogg");
    expectLasts(sound, 599);
}

// 600 samples at 1 Hz: a 644-byte file that lasts ten minutes, some 106 MB
// if it were resampled whole. It plays from its own bytes.
TEST_F(HostileSound, WavAtOneHertzPlaysFromItsBytes) {
    std::vector<int16_t> samples(600, 0);
    samples[1] = 100 * 256;
    ASSERT_TRUE(test_support::writeWav("data/slow.wav", 1, 1, 8, samples));
    ASSERT_EQ(readBytes("data/slow.wav").size(), 644u);
    const int sound = platform::loadSound("data/slow.wav", 3);
    ASSERT_GE(sound, 0);
    expectHoldsOnlyItsFile(sound, "data/slow.wav");
    expectLasts(sound, 600);

    // One second is 44100 mixer frames, linearly between the samples.
    platform::setSoundVolume(255, sound);
    platform::playSound(sound, platform::PlayOnce, 1);
    platform::wait(500);
    EXPECT_EQ(currentLevel(), 50 * 256);
    platform::wait(500);
    EXPECT_EQ(currentLevel(), 100 * 256);

    samples.push_back(0);
    ASSERT_TRUE(test_support::writeWav("data/slower.wav", 1, 1, 8, samples));
    EXPECT_EQ(platform::loadSound("data/slower.wav", 3), -1);
}

}  // namespace
