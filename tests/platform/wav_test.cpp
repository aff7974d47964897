/*
 * Builds WAV files byte by byte and checks what the decoder accepts, which samples it yields and
 * what the mixer then plays. The small builders nest: fmtBody and the sample bytes go into chunk,
 * and the chunks go into riff; both wrappers can declare a false size. Malformed and well-formed
 * files go straight to the decoder and then through loadSound from disk. The later tests listen to
 * the mixer, to check conversion to 44100 Hz stereo and the resampling of long files during play.
 */
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/resample.h"
#include "platform/common/sound_store.h"
#include "platform/common/wav_decode.h"
#include "platform/platform.h"
#include "tests/platform/platform_test.h"
#include "tests/platform/sound_test_helpers.h"
#include "tests/support/fixture_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Lowest byte first: 0x1234 in two bytes becomes 34 12. Size must not exceed 4, as shifting a
// 32-bit value by 32 is undefined; bytes above the size are dropped.
void putLittle(Bytes& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A chunk with its body and a pad byte after an odd body; the declared size
// may be given to lie.
Bytes chunk(const char* id, const Bytes& body, std::optional<uint32_t> declared = std::nullopt) {
    Bytes bytes(id, id + 4);
    // A declared size changes only this field, and the body is still written whole. The pad byte
    // is not counted: a body of 3 bytes declares 3 and takes 12 bytes with header and pad.
    putLittle(bytes, declared.value_or(static_cast<uint32_t>(body.size())), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    if (body.size() % 2) bytes.push_back(0);
    return bytes;
}

// Gives the 16 bytes of a plain fmt chunk. The byte rate follows from the arguments, 44100 * 2 =
// 88200 for MonoFmt, but blockAlign is taken as given so that a case can make it disagree with
// channels and bits.
Bytes fmtBody(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t blockAlign, uint32_t bits) {
    Bytes body;
    putLittle(body, tag, 2);
    putLittle(body, channels, 2);
    putLittle(body, rate, 4);
    putLittle(body, rate * blockAlign, 4);
    putLittle(body, blockAlign, 2);
    putLittle(body, bits, 2);
    return body;
}

// The size counts the kind and the chunks but not the 8 bytes before them. MonoFmt with
// FourSamples gives 4 + 24 + 16 = 44, in a file of 52 bytes.
Bytes riff(const std::vector<Bytes>& chunks, std::optional<uint32_t> declared = std::nullopt,
           const char* kind = "WAVE") {
    Bytes body(kind, kind + 4);
    for (const Bytes& part : chunks) body.insert(body.end(), part.begin(), part.end());
    Bytes bytes = {'R', 'I', 'F', 'F'};
    putLittle(bytes, declared.value_or(static_cast<uint32_t>(body.size())), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// PCM, one channel, 44100 Hz, 2 bytes a frame, 16 bits.
const Bytes MonoFmt = fmtBody(1, 1, 44100, 2, 16);
const Bytes FourSamples = {0x10, 0x00, 0xF0, 0xFF,
                           0x00, 0x40, 0x00, 0x80};  // 16, -16, 16384, -32768

// Decodes from a buffer of exactly the file's size, so that the sanitizer
// sees any read past its end.
bool decodesExactly(const Bytes& file, platform::common::Pcm& pcm) {
    auto exact = std::make_unique<uint8_t[]>(file.size());
    // An empty vector may hand out a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!file.empty()) std::memcpy(exact.get(), file.data(), file.size());
    return platform::common::decodeWav(exact.get(), file.size(), pcm);
}

struct BadWav {
    const char* name;
    Bytes file;
};

std::ostream& operator<<(std::ostream& out, const BadWav& wav) { return out << wav.name; }

class MalformedWav : public PlatformTest, public ::testing::WithParamInterface<BadWav> {};

// Checks the decoder first, then the whole way from a file, where the failure must come out as
// handle -1.
TEST_P(MalformedWav, DoesNotLoad) {
    platform::common::Pcm pcm;
    EXPECT_FALSE(decodesExactly(GetParam().file, pcm));
    ASSERT_TRUE(test_support::writeBytes("data/bad.wav", GetParam().file));
    EXPECT_EQ(platform::loadSound("data/bad.wav", 3), -1);
}

// Keep must not exceed the size, since resize would then append zeros instead of cutting.
Bytes cutAfter(Bytes bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// RiffSizePastEnd declares 46 where 44 is true. The huge sizes would wrap in 32-bit sums:
// 0xFFFFFFFF + 8 is 7, and the data body at 44 plus 0xFFFFFFF0 is 28, both of which look as if
// they fit. TruncatedInData keeps 3 of the 8 sample bytes, and TruncatedChunkHeader, at 12 + 24 +
// 4 = 40, keeps the data chunk's id without its size. FmtTooShort lacks the two bytes that give
// the bits.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedWav,
    ::testing::Values(
        BadWav{"Empty", {}}, BadWav{"RiffOnly", {'R', 'I', 'F', 'F'}},
        BadWav{"NotWave",
               riff({chunk("fmt ", MonoFmt), chunk("data", FourSamples)}, std::nullopt, "AVI ")},
        BadWav{"RiffSizePastEnd",
               riff({chunk("fmt ", MonoFmt), chunk("data", FourSamples)}, 4 + 24 + 8 + 8 + 2)},
        BadWav{"RiffSizeHuge",
               riff({chunk("fmt ", MonoFmt), chunk("data", FourSamples)}, 0xFFFFFFFFu)},
        BadWav{"FmtSizePastEnd", riff({chunk("fmt ", MonoFmt, 100)})},
        BadWav{"DataSizePastEnd", riff({chunk("fmt ", MonoFmt), chunk("data", FourSamples, 10)})},
        BadWav{"DataSizeHuge",
               riff({chunk("fmt ", MonoFmt), chunk("data", FourSamples, 0xFFFFFFF0u)})},
        BadWav{
            "TruncatedInData",
            cutAfter(riff({chunk("fmt ", MonoFmt), chunk("data", FourSamples)}), 12 + 24 + 8 + 3)},
        BadWav{"TruncatedChunkHeader",
               cutAfter(riff({chunk("fmt ", MonoFmt), chunk("data", FourSamples)}), 40)},
        BadWav{"ZeroChannels",
               riff({chunk("fmt ", fmtBody(1, 0, 44100, 0, 16)), chunk("data", FourSamples)})},
        BadWav{"ThreeChannels",
               riff({chunk("fmt ", fmtBody(1, 3, 44100, 6, 16)), chunk("data", FourSamples)})},
        BadWav{"TwentyFourBits",
               riff({chunk("fmt ", fmtBody(1, 1, 44100, 3, 24)), chunk("data", FourSamples)})},
        BadWav{"FloatFormat",
               riff({chunk("fmt ", fmtBody(3, 1, 44100, 4, 32)), chunk("data", FourSamples)})},
        BadWav{"AdpcmFormat",
               riff({chunk("fmt ", fmtBody(2, 1, 44100, 2, 16)), chunk("data", FourSamples)})},
        BadWav{"BlockAlignWrong",
               riff({chunk("fmt ", fmtBody(1, 1, 44100, 4, 16)), chunk("data", FourSamples)})},
        BadWav{"RateZero",
               riff({chunk("fmt ", fmtBody(1, 1, 0, 2, 16)), chunk("data", FourSamples)})},
        BadWav{"RateAbsurd",
               riff({chunk("fmt ", fmtBody(1, 1, 100000000, 2, 16)), chunk("data", FourSamples)})},
        BadWav{"FmtTooShort", riff({chunk("fmt ", Bytes(MonoFmt.begin(), MonoFmt.begin() + 14)),
                                    chunk("data", FourSamples)})},
        BadWav{"NoData", riff({chunk("fmt ", MonoFmt)})},
        BadWav{"NoFmt", riff({chunk("data", FourSamples)})},
        BadWav{"OggLookalike", {'O', 'g', 'g', 'S', 0, 2, 0, 0}},
        BadWav{"Text", {'h', 'e', 'l', 'l', 'o'}}),
    [](const ::testing::TestParamInfo<BadWav>& info) { return std::string(info.param.name); });

struct GoodWav {
    const char* name;
    Bytes file;
    std::vector<int16_t> samples;  // as decoded, before resampling
};

std::ostream& operator<<(std::ostream& out, const GoodWav& wav) { return out << wav.name; }

class WellFormedWav : public PlatformTest, public ::testing::WithParamInterface<GoodWav> {};

// Compares the samples before any change of rate. Handle 0 is a valid sound, hence the check for 0
// or more.
TEST_P(WellFormedWav, DecodesItsSamples) {
    platform::common::Pcm pcm;
    ASSERT_TRUE(decodesExactly(GetParam().file, pcm));
    EXPECT_EQ(pcm.samples, GetParam().samples);
    ASSERT_TRUE(test_support::writeBytes("data/good.wav", GetParam().file));
    EXPECT_GE(platform::loadSound("data/good.wav", 3), 0);
}

// FourSamples read as signed 16-bit values, low byte first: F0 FF is 0xFFF0, which is -16.
const std::vector<int16_t> FourDecoded = {16, -16, 16384, -32768};

// Chunks may come in either order, and unknown ones are skipped with their pad byte. An 8-bit
// sample is unsigned around 128 and becomes (byte - 128) * 256, so 255 gives 32512.
// LastPadByteMissing declares 39 and keeps 47 bytes, leaving out just the final pad. Six data
// bytes at 4 a frame hold one whole stereo frame, and the rest is dropped. Bytes after the
// declared RIFF size are ignored.
INSTANTIATE_TEST_SUITE_P(
    Files, WellFormedWav,
    ::testing::Values(
        GoodWav{"Plain", riff({chunk("fmt ", MonoFmt), chunk("data", FourSamples)}), FourDecoded},
        GoodWav{"OddChunkPaddedBeforeData",
                riff({chunk("fmt ", MonoFmt), chunk("LIST", {1, 2, 3}), chunk("data", FourSamples)}), FourDecoded},
        GoodWav{"FmtAfterData", riff({chunk("data", FourSamples), chunk("fmt ", MonoFmt)}), FourDecoded},
        GoodWav{"FmtWithExtension",
                riff({chunk("fmt ", [] { Bytes b = MonoFmt; b.insert(b.end(), {0, 0}); return b; }()),
                      chunk("data", FourSamples)}),
                FourDecoded},
        GoodWav{"OddDataEightBitPadded",
                riff({chunk("fmt ", fmtBody(1, 1, 8000, 1, 8)), chunk("data", {128, 255, 0})}), {0, 127 * 256, -128 * 256}},
        GoodWav{"LastPadByteMissing",
                cutAfter(riff({chunk("fmt ", fmtBody(1, 1, 8000, 1, 8)), chunk("data", {128, 255, 0})}, 4 + 24 + 8 + 3), 8 + 4 + 24 + 8 + 3),
                {0, 127 * 256, -128 * 256}},
        GoodWav{"IncompleteLastFrameDropped",
                riff({chunk("fmt ", fmtBody(1, 2, 44100, 4, 16)), chunk("data", {1, 0, 2, 0, 3, 0})}), {1, 2}},
        GoodWav{"TrailingBytesAfterRiff",
                [] { Bytes b = riff({chunk("fmt ", MonoFmt), chunk("data", FourSamples)}); b.insert(b.end(), {9, 9, 9}); return b; }(),
                FourDecoded}),
    [](const ::testing::TestParamInfo<GoodWav>& info) { return std::string(info.param.name); });

// The file has 64 bytes and its RIFF size stays at 56, so even the prefix of 63 bytes is shorter
// than it declares. The odd LIST chunk puts a pad byte among the places where the cut can fall.
TEST(WavPrefixes, NoPrefixOfAGoodFileDecodesOrReadsPastItsEnd) {
    const Bytes file =
        riff({chunk("fmt ", MonoFmt), chunk("LIST", {1, 2, 3}), chunk("data", FourSamples)});
    for (size_t keep = 0; keep < file.size(); ++keep) {
        platform::common::Pcm pcm;
        EXPECT_FALSE(decodesExactly(cutAfter(file, keep), pcm)) << keep;
    }
}

struct FormatCase {
    const char* name;
    int rate, channels, bits;
    std::vector<int16_t> samples;
    std::vector<int16_t> mixed;  // what the mixer plays at 44100 Hz stereo
};

std::ostream& operator<<(std::ostream& out, const FormatCase& format) { return out << format.name; }

class WavFormats : public PlatformTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(WavFormats, PlayAtTheMixerRateInStereo) {
    const FormatCase& format = GetParam();
    ASSERT_TRUE(test_support::writeWav("data/sound.wav", format.rate, format.channels, format.bits,
                                       format.samples));
    const int sound = platform::loadSound("data/sound.wav", 3);
    ASSERT_GE(sound, 0);
    platform::playSound(sound, platform::PlayOnce, 1);
    // Two frames more than the sound lasts, so the four zeros added below check that silence
    // follows at once.
    std::vector<int16_t> heard = renderFrames(static_cast<int>(format.mixed.size() / 2) + 2);
    std::vector<int16_t> expected = format.mixed;
    expected.insert(expected.end(), {0, 0, 0, 0});
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
}

// Mono goes to both sides. The 8-bit cases use multiples of 256, which lose nothing in 8 bits. At
// half rate a frame midway between two samples is their mean, 500 between 0 and 1000, and the last
// sample is held because none follows it. At quarter rate the left side climbs in steps of 100
// while the right side falls. At double rate every second sample is taken.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavFormats,
    ::testing::Values(
        FormatCase{"Mono16",
                   44100,
                   1,
                   16,
                   {1000, -2000, 32767, -32768},
                   {1000, 1000, -2000, -2000, 32767, 32767, -32768, -32768}},
        FormatCase{"Stereo16", 44100, 2, 16, {100, -100, 200, -200}, {100, -100, 200, -200}},
        FormatCase{"Mono8",
                   44100,
                   1,
                   8,
                   {4096, -8192, 32512, -32768},
                   {4096, 4096, -8192, -8192, 32512, 32512, -32768, -32768}},
        FormatCase{"Stereo8", 44100, 2, 8, {256, -256}, {256, -256}},
        FormatCase{"HalfRateInterpolated",
                   22050,
                   1,
                   16,
                   {0, 1000, 2000},
                   {0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2000, 2000}},
        FormatCase{"QuarterRateStereo",
                   11025,
                   2,
                   16,
                   {0, 400, 400, 0},
                   {0, 400, 100, 300, 200, 200, 300, 100, 400, 0, 400, 0, 400, 0, 400, 0}},
        FormatCase{"DoubleRate", 88200, 1, 16, {10, 20, 30, 40}, {10, 10, 30, 30}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

using WavTest = PlatformTest;

// A WAV too long to hold resampled (here 400 s at 1000 Hz: 70 MB at the
// mixer's rate) is resampled as it plays, to the same frames.
TEST_F(WavTest, LongWavIsResampledAsItPlays) {
    std::vector<int16_t> samples(400000);
    // Neighbours differ widely, so a wrong position shows at once. The arithmetic is unsigned:
    // subtracting 10000 may wrap, and the cast to 16 bits brings the result back to the range
    // -10000 to 9999.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>((i * 7919) % 20000 - 10000);
    ASSERT_TRUE(test_support::writeWav("data/long.wav", 1000, 1, 16, samples));
    const int sound = platform::loadSound("data/long.wav", 3);
    ASSERT_GE(sound, 0);
    // No converted frames are held for this sound, so what is heard below must be made during
    // play.
    EXPECT_TRUE(platform::common::soundAt(sound)->frames.empty());

    // Three seconds are converted but only two compared, so the held last sample of this shortened
    // copy lies beyond the part that counts.
    platform::common::Pcm start{1000, 1,
                                std::vector<int16_t>(samples.begin(), samples.begin() + 3000)};
    std::vector<int16_t> expected = platform::common::toMixFormat(start);
    // Two seconds of two channels: 176400 values.
    expected.resize(2 * 2 * 44100);
    platform::playSound(sound, platform::PlayOnce, 1);
    // Rendering moves the sound on by 2 s, which the waits below build upon.
    EXPECT_EQ(renderFrames(2 * 44100), expected);
    platform::wait(397000);  // 399 s in
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    // Reaches 400 s, the exact length, so the position must not drift over the whole file.
    platform::wait(1000);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
}

}  // namespace
