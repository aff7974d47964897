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

// A packet's bits, least significant first; 0 past its end.
class PacketBits {
public:
    PacketBits(const uint8_t* bytes, size_t size, size_t bit)
        : bytes(bytes), size(size), bit(bit) {}
    uint32_t read(int count) {
        uint32_t value = 0;
        for (int k = 0; k < count; ++k, ++bit)
            if (bit / 8 < size) value |= uint32_t{(bytes[bit / 8] >> (bit % 8)) & 1u} << k;
        return value;
    }
    void skip(uint64_t count) { bit += count; }
    size_t at() const { return bit; }

private:
    const uint8_t* bytes;
    size_t size;
    size_t bit;
};

int bitsFor(uint32_t value) {
    int bits = 0;
    for (; value != 0; value >>= 1) ++bits;
    return bits;
}

// The largest r with r to the power dimensions at most entries.
uint64_t latticeValues(uint32_t entries, uint32_t dimensions) {
    uint64_t r = 0;
    for (;;) {
        uint64_t power = 1;
        for (uint32_t d = 0; d < dimensions && power <= entries; ++d) power *= r + 1;
        if (power > entries) return r;
        ++r;
    }
}

// For each codebook of a setup header (type 5, "vorbis", the book count),
// the bit where its 5-bit entry lengths start when it lists one per entry
// (neither ordered nor sparse) and has three entries or more; 0 for the
// other books.
std::vector<size_t> codebookLengths(const uint8_t* packet, size_t size) {
    PacketBits bits(packet, size, 7 * 8);
    const int books = static_cast<int>(bits.read(8)) + 1;
    std::vector<size_t> lengths;
    for (int book = 0; book < books; ++book) {
        EXPECT_EQ(bits.read(24), 0x564342u) << "book " << book;
        const uint32_t dimensions = bits.read(16);
        const uint32_t entries = bits.read(24);
        if (bits.read(1) != 0) {  // ordered: runs of equal lengths
            lengths.push_back(0);
            bits.read(5);
            for (uint32_t entry = 0; entry < entries;) entry += bits.read(bitsFor(entries - entry));
        } else {
            const bool sparse = bits.read(1) != 0;
            lengths.push_back(sparse || entries < 3 ? 0 : bits.at());
            for (uint32_t entry = 0; entry < entries; ++entry)
                if (!sparse || bits.read(1) != 0) bits.read(5);
        }
        const uint32_t lookup = bits.read(4);
        if (lookup == 1 || lookup == 2) {
            bits.skip(64);
            const uint32_t valueBits = bits.read(4) + 1;
            bits.read(1);
            const uint64_t values =
                lookup == 1 ? latticeValues(entries, dimensions) : uint64_t{entries} * dimensions;
            bits.skip(values * valueBits);
        }
    }
    return lengths;
}

// A second of a tone, Ogg Vorbis.
std::vector<uint8_t> toneOgg() {
    std::vector<int16_t> samples;
    for (int frame = 0; frame < 22050; ++frame)
        samples.push_back(static_cast<int16_t>(8000 * std::sin(frame * 0.0627)));
    EXPECT_TRUE(test_support::writeOgg("data/tone.ogg", 22050, 1, samples));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(platform::common::readWholeFile("data/tone.ogg", size_t{1} << 20, bytes));
    return bytes;
}

// The tone with one codebook giving its first two entries codewords of one
// bit: with a third entry that is more codewords than a prefix code holds.
// The book is unpacked from the setup header without complaint and fails
// when the decoder is set up, leaving it and every later book unmade. One
// file per book that lists its lengths; the setup header lies in one page.
std::vector<std::vector<uint8_t>> brokenCodebookOggs() {
    const std::vector<uint8_t> tone = toneOgg();
    const std::string text(tone.begin(), tone.end());
    const size_t setup = text.find("\x05vorbis");
    const size_t nextPage = text.find("OggS", setup);
    EXPECT_NE(setup, std::string::npos);
    std::vector<std::vector<uint8_t>> files;
    for (const size_t lengthsAt : codebookLengths(tone.data() + setup, nextPage - setup)) {
        if (lengthsAt == 0) continue;
        std::vector<uint8_t> bytes = tone;
        for (size_t bit = lengthsAt; bit < lengthsAt + 10; ++bit)
            bytes[setup + bit / 8] &= static_cast<uint8_t>(~(1u << (bit % 8)));
        fuzz::fixOggChecksums(bytes.data(), bytes.size());
        files.push_back(std::move(bytes));
    }
    EXPECT_GE(files.size(), 10u);
    return files;
}

using BrokenCodebook = PlatformTest;

TEST_F(BrokenCodebook, DecoderRefusesEveryDecodeAndSeekAfterTheFirst) {
    int file = 0;
    for (const std::vector<uint8_t>& bytes : brokenCodebookOggs()) {
        SCOPED_TRACE("broken file " + std::to_string(file++));
        platform::common::OggDecoder* decoder =
            platform::common::openOggDecoder(bytes.data(), bytes.size());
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
}

// Played, the copy ends silently at once, and again when played anew.
TEST_F(BrokenCodebook, SoundEndsSilentlyEachTimeItIsPlayed) {
    ASSERT_TRUE(test_support::writeBytes("data/broken.ogg", brokenCodebookOggs().front()));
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
