#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/common/ogg_stream.h"
#include "platform/common/resample.h"
#include "platform/common/sound_store.h"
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
        for (int channel = 0; channel < channels; ++channel)
            samples.push_back(static_cast<int16_t>(value));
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

std::ostream& operator<<(std::ostream& out, const OggCase& format) {
    return out << format.rate << " Hz, " << format.channels
               << (format.channels == 1 ? " channel" : " channels");
}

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
                         ::testing::Values(OggCase{44100, 2}, OggCase{22050, 1},
                                           OggCase{48000, 2}));

using OggTest = PlatformTest;

TEST_F(OggTest, MoreThanTwoChannelsDoNotLoad) {
    ASSERT_TRUE(test_support::writeOgg("data/three.ogg", 44100, 3, tone(44100, 3, 100, 1000)));
    EXPECT_EQ(platform::loadSound("data/three.ogg", 3), -1);
}

TEST_F(OggTest, DamagedStreamsDoNotLoadOrLoadShorter) {
    ASSERT_TRUE(test_support::writeOgg("data/tone.ogg", 44100, 2, tone(44100, 2, 500, 10000)));
    std::ifstream in("data/tone.ogg", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 200u);

    ASSERT_TRUE(test_support::writeBytes("data/head.ogg",
                                         std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100)));
    EXPECT_EQ(platform::loadSound("data/head.ogg", 3), -1);

    std::vector<uint8_t> garbled = bytes;
    for (size_t i = 4; i < garbled.size(); ++i) garbled[i] = static_cast<uint8_t>(i * 37);
    ASSERT_TRUE(test_support::writeBytes("data/garbled.ogg", garbled));
    EXPECT_EQ(platform::loadSound("data/garbled.ogg", 3), -1);

    ASSERT_TRUE(test_support::writeBytes(
        "data/half.ogg",
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2))));
    const int half = platform::loadSound("data/half.ogg", 3);
    if (half >= 0) {
        platform::playSound(half, platform::PlayOnce, 1);
        platform::wait(400);
        EXPECT_EQ(platform::soundPlaying(half), 0);
    }
}

std::vector<uint8_t> readBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// The whole stream decoded in one go, as the sound was held before it was
// decoded as it plays.
platform::common::Pcm decodeWhole(const std::vector<uint8_t>& bytes) {
    platform::common::Pcm pcm;
    platform::common::OggDecoder* decoder =
        platform::common::openOggDecoder(bytes.data(), bytes.size());
    platform::common::SoundFormat format;
    if (!platform::common::measureOgg(decoder, format)) {
        platform::common::closeOggDecoder(decoder);
        return pcm;
    }
    pcm.rate = format.rate;
    pcm.channels = format.channels;
    std::vector<int16_t> block(4096 * 2);
    for (int got; (got = platform::common::decodeOggFrames(decoder, block.data(), 4096)) > 0;)
        pcm.samples.insert(pcm.samples.end(), block.begin(), block.begin() + got * pcm.channels);
    platform::common::closeOggDecoder(decoder);
    return pcm;
}

// What the mixer plays of a stream: its whole decode brought to 44100 Hz
// stereo. A looped copy plays the sound followed by its own beginning, so
// its last frames lean towards the first one.
std::vector<int16_t> expectedMix(const char* path, bool looped = false) {
    platform::common::Pcm pcm = decodeWhole(readBytes(path));
    const int64_t frames = platform::common::mixFramesOf(pcm);
    if (looped)
        pcm.samples.insert(pcm.samples.end(), pcm.samples.begin(),
                           pcm.samples.begin() + pcm.channels);
    std::vector<int16_t> mixed = platform::common::toMixFormat(pcm);
    mixed.resize(static_cast<size_t>(frames) * 2);
    return mixed;
}

// The next `frames` frames, rendered in uneven pieces as an audio device asks.
std::vector<int16_t> renderInPieces(int frames) {
    std::vector<int16_t> heard;
    for (int piece = 0; frames > 0; ++piece) {
        const int count = std::min(frames, 300 + piece * 97 % 1500);
        const std::vector<int16_t> part = renderFrames(count);
        heard.insert(heard.end(), part.begin(), part.end());
        frames -= count;
    }
    return heard;
}

std::vector<int16_t> slice(const std::vector<int16_t>& mixed, size_t firstFrame, size_t frames) {
    return std::vector<int16_t>(mixed.begin() + static_cast<long>(2 * firstFrame),
                                mixed.begin() + static_cast<long>(2 * (firstFrame + frames)));
}

class StreamedOgg : public PlatformTest, public ::testing::WithParamInterface<OggCase> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        const OggCase& format = GetParam();
        ASSERT_TRUE(test_support::writeOgg(Path, format.rate, format.channels,
                                           tone(format.rate, format.channels, 500, 10000)));
        expected = expectedMix(Path);
        ASSERT_GT(expected.size(), 2u * 20000);
    }
    size_t expectedFrames() const { return expected.size() / 2; }

    static constexpr const char* Path = "data/tone.ogg";
    std::vector<int16_t> expected;
};

// The sound holds the file, not its samples; played, it sounds exactly as
// its whole decode, then falls silent.
TEST_P(StreamedOgg, HoldsItsFileAndPlaysExactlyItsWholeDecode) {
    const int sound = platform::loadSound(Path, 3);
    ASSERT_GE(sound, 0);
    const platform::common::Sound* held = platform::common::soundAt(sound);
    EXPECT_TRUE(held->frames.empty());
    EXPECT_EQ(held->stream.bytes, readBytes(Path));
    EXPECT_EQ(held->frameCount, static_cast<int64_t>(expectedFrames()));

    platform::setSoundVolume(255, sound);
    platform::playSound(sound, platform::PlayOnce, 1);
    EXPECT_EQ(renderInPieces(static_cast<int>(expectedFrames())), expected);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
    EXPECT_EQ(renderFrames(100), std::vector<int16_t>(200, 0));
}

// Each copy decodes from its own position: a second copy started 0.1 s after
// the first adds the beginning again over the first one's middle.
TEST_P(StreamedOgg, EachCopyDecodesFromItsOwnPosition) {
    const int sound = platform::loadSound(Path, 3);
    platform::playSound(sound, platform::PlayOnce, 1);
    const std::vector<int16_t> alone = renderInPieces(4410);
    platform::playSound(sound, platform::PlayOnce, 1);
    const std::vector<int16_t> together = renderInPieces(8820);

    EXPECT_EQ(alone, slice(expected, 0, 4410));
    std::vector<int16_t> sum(together.size());
    const std::vector<int16_t> first = slice(expected, 4410, 8820);
    const std::vector<int16_t> second = slice(expected, 0, 8820);
    for (size_t i = 0; i < sum.size(); ++i) sum[i] = static_cast<int16_t>(first[i] + second[i]);
    EXPECT_EQ(together, sum);
}

// A copy moved on by the clock while nothing was heard, or restarted, goes
// on from the right frame.
TEST_P(StreamedOgg, SeeksWhereTheClockOrARestartPutsTheCopy) {
    const int sound = platform::loadSound(Path, 1);
    platform::playSound(sound, platform::PlayOnce, 1);
    EXPECT_EQ(renderInPieces(1000), slice(expected, 0, 1000));
    platform::wait(200);  // 8820 frames further, without decoding
    EXPECT_EQ(renderInPieces(1000), slice(expected, 9820, 1000));
    platform::playSound(sound, platform::PlayOnce, 1);
    EXPECT_EQ(renderInPieces(3000), slice(expected, 0, 3000));
}

// Round after round the looped copy sounds as the sound followed by its own
// beginning: no gap and no jump at the seam.
TEST_P(StreamedOgg, LoopsSeamlessly) {
    const std::vector<int16_t> round = expectedMix(Path, true);
    const int sound = platform::loadSound(Path, 3);
    platform::playSound(sound, platform::PlayLoop, 1);
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(renderInPieces(static_cast<int>(round.size() / 2)), round) << "round " << pass;
    EXPECT_EQ(platform::soundPlaying(sound), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamedOgg,
                         ::testing::Values(OggCase{44100, 2}, OggCase{22050, 1},
                                           OggCase{48000, 2}));

// A stream whose last page claims more than its pages hold plays what they
// hold and then ends that copy quietly, as a stream damaged midway does.
TEST_F(OggTest, AStreamThatRunsOutEndsItsCopyQuietly) {
    ASSERT_TRUE(
        test_support::writeOgg("data/short.ogg", 44100, 2, tone(44100, 2, 300, 10000), {0, 44100}));
    const std::vector<int16_t> held = expectedMix("data/short.ogg");
    const size_t heldFrames = held.size() / 2;
    ASSERT_GT(heldFrames, 13000u);
    ASSERT_LT(heldFrames, 20000u);
    const int sound = platform::loadSound("data/short.ogg", 3);
    ASSERT_GE(sound, 0);
    platform::playSound(sound, platform::PlayOnce, 1);
    const std::vector<int16_t> heard = renderInPieces(44100);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
    EXPECT_EQ(slice(heard, 0, heldFrames), held);
    EXPECT_EQ(slice(heard, heldFrames, 44100 - heldFrames),
              std::vector<int16_t>(2 * (44100 - heldFrames), 0));
}

}  // namespace
