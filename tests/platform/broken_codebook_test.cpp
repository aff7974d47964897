// An Ogg stream whose codebooks are read but cannot be set up: libvorbisfile
// refuses to decode it, and must not be asked again, since a second try sets
// up over the half-made books and divides by zero.
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/checksums.h"
#include "platform/common/ogg_stream.h"
#include "platform/common/read_whole_file.h"
#include "platform/core.h"
#include "platform/platform.h"
#include "tests/platform/platform_test.h"
#include "tests/support/fixture_files.h"

namespace {

// A second of a tone whose first codebook gives its first two entries
// codewords of one bit: with a third entry that is more codewords than a
// prefix code can hold. The book is unpacked from the setup header without
// complaint; it fails when the decoder is set up.
std::vector<uint8_t> brokenCodebookOgg() {
    std::vector<int16_t> samples;
    for (int frame = 0; frame < 22050; ++frame)
        samples.push_back(static_cast<int16_t>(8000 * std::sin(frame * 0.0627)));
    EXPECT_TRUE(test_support::writeOgg("data/tone.ogg", 22050, 1, samples));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(platform::common::readWholeFile("data/tone.ogg", size_t{1} << 20, bytes));

    // The setup header: type 5, "vorbis", the book count (8 bits), then the
    // first book: sync (24), dimensions (16), entries (24), ordered (1),
    // sparse (1) and a 5-bit length less one per entry, from bit 130 on.
    const std::string text(bytes.begin(), bytes.end());
    const size_t setup = text.find("\x05vorbis");
    EXPECT_NE(setup, std::string::npos);
    EXPECT_EQ(text.find("OggS", setup), text.find("OggS", setup + 18)) << "the book's start spans two pages";
    uint8_t* book = bytes.data() + setup;
    const uint32_t entries = book[13] | book[14] << 8 | book[15] << 16;
    EXPECT_GE(entries, 3u);
    EXPECT_EQ(book[16] & 0x3, 0) << "the first book is ordered or sparse";
    book[16] &= 0x03;  // bits 130..135: the first length and one bit of the second
    book[17] &= 0xf0;  // bits 136..139: the rest of the second
    fuzz::fixOggChecksums(bytes.data(), bytes.size());
    return bytes;
}

using BrokenCodebook = PlatformTest;

TEST_F(BrokenCodebook, DecoderRefusesEveryDecodeAndSeekAfterTheFirst) {
    const std::vector<uint8_t> bytes = brokenCodebookOgg();
    platform::common::OggDecoder* decoder = platform::common::openOggDecoder(bytes.data(), bytes.size());
    ASSERT_NE(decoder, nullptr);
    platform::common::SoundFormat format;
    ASSERT_TRUE(platform::common::measureOgg(decoder, format));
    EXPECT_EQ(format.frames, 22050);

    int16_t window[1024];
    EXPECT_EQ(platform::common::decodeOggFrames(decoder, window, 1024), -1);
    EXPECT_FALSE(platform::common::seekOggDecoder(decoder, 0));
    EXPECT_FALSE(platform::common::seekOggDecoder(decoder, format.frames / 2));
    EXPECT_EQ(platform::common::decodeOggFrames(decoder, window, 1024), -1);
    platform::common::closeOggDecoder(decoder);
}

// Played, the copy ends silently at once, and again when played anew.
TEST_F(BrokenCodebook, SoundEndsSilentlyEachTimeItIsPlayed) {
    ASSERT_TRUE(test_support::writeBytes("data/broken.ogg", brokenCodebookOgg()));
    const int sound = platform::loadSound("data/broken.ogg", 1);
    ASSERT_NE(sound, -1);
    for (int play = 0; play < 3; ++play) {
        platform::playSound(sound, platform::PlayLoop, 1);
        std::vector<int16_t> out(2 * 1024, 1);
        platform::core::mixerRender(out.data(), 1024);
        EXPECT_EQ(out, std::vector<int16_t>(2 * 1024, 0)) << "play " << play;
        EXPECT_EQ(platform::soundPlaying(sound), 0) << "play " << play;
    }
}

}  // namespace
