// The fuzzers' checksum fixer: a file whose checksum was broken is put back
// byte for byte, and it never reads or writes past the bytes it is given.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fuzz/checksums.h"
#include "platform/common/ogg_stream.h"
#include "platform/common/png_io.h"
#include "platform/common/read_whole_file.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"

namespace {

enum class Kind { Png, Ogg };

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(platform::common::readWholeFile(path.c_str(), size_t{1} << 20, bytes)) << path;
    return bytes;
}

// A 5 x 3 picture and a fifth of a second of a tone, as the files the
// fuzzers start from.
std::vector<uint8_t> validFile(Kind kind) {
    if (kind == Kind::Png) {
        std::vector<uint8_t> rgb;
        for (int i = 0; i < 5 * 3 * 3; ++i) rgb.push_back(static_cast<uint8_t>(i * 17));
        EXPECT_TRUE(test_support::writePng("fixture.png", 5, 3, rgb));
        return fileBytes("fixture.png");
    }
    std::vector<int16_t> samples;
    for (int frame = 0; frame < 4410; ++frame)
        samples.push_back(static_cast<int16_t>(8000 * std::sin(frame * 0.0627)));
    EXPECT_TRUE(test_support::writeOgg("fixture.ogg", 22050, 1, samples));
    return fileBytes("fixture.ogg");
}

void fix(Kind kind, std::vector<uint8_t>& bytes) {
    if (kind == Kind::Png) {
        fuzz::fixPngChecksums(bytes.data(), bytes.size());
    } else {
        fuzz::fixOggChecksums(bytes.data(), bytes.size());
    }
}

// What the game's decoder makes of the bytes: the picture, or the sound's
// format and length (a broken last page costs an Ogg stream its length);
// empty when it refuses them.
std::string reading(Kind kind, const std::vector<uint8_t>& bytes) {
    if (kind == Kind::Png) {
        platform::common::RgbPicture picture;
        if (!platform::common::decodePng(bytes.data(), bytes.size(), picture)) return "";
        return std::to_string(picture.width) + "x" + std::to_string(picture.height) + ":" +
               std::string(picture.rgb.begin(), picture.rgb.end());
    }
    platform::common::SoundFormat format;
    if (!platform::common::readOggFormat(bytes.data(), bytes.size(), format)) return "";
    return std::to_string(format.rate) + " Hz " + std::to_string(format.channels) + " channels " +
           std::to_string(format.frames) + " frames";
}

// Where the checksums lie, found without the fixer's walk: the header chunk
// of a PNG is 13 bytes long, its last chunk ends the file; an Ogg page keeps
// its checksum 22 bytes after its "OggS".
size_t lastOggPage(const std::vector<uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    return text.rfind("OggS");
}

struct BrokenChecksum {
    const char* name;
    Kind kind;
    size_t (*checksumAt)(const std::vector<uint8_t>& bytes);
};

const BrokenChecksum BrokenChecksums[] = {
    {"PngHeaderChunk", Kind::Png, [](const std::vector<uint8_t>&) { return size_t{8 + 8 + 13}; }},
    {"PngLastChunk", Kind::Png, [](const std::vector<uint8_t>& bytes) { return bytes.size() - 4; }},
    {"OggFirstPage", Kind::Ogg, [](const std::vector<uint8_t>&) { return size_t{22}; }},
    {"OggLastPage", Kind::Ogg,
     [](const std::vector<uint8_t>& bytes) { return lastOggPage(bytes) + 22; }},
};

class BrokenChecksumTest : public ::testing::TestWithParam<BrokenChecksum> {
protected:
    test_support::TempDir folder;
};

TEST_P(BrokenChecksumTest, IsPutBackAndTheFileIsReadAgain) {
    const BrokenChecksum& broken = GetParam();
    const std::vector<uint8_t> valid = validFile(broken.kind);
    const std::string validReading = reading(broken.kind, valid);
    ASSERT_NE(validReading, "");

    std::vector<uint8_t> bytes = valid;
    const size_t at = broken.checksumAt(bytes);
    ASSERT_LE(at + 4, bytes.size());
    for (size_t i = at; i < at + 4; ++i) bytes[i] ^= 0x5a;
    ASSERT_NE(reading(broken.kind, bytes), validReading);

    fix(broken.kind, bytes);
    EXPECT_EQ(bytes, valid);
    EXPECT_EQ(reading(broken.kind, bytes), validReading);
}

INSTANTIATE_TEST_SUITE_P(Checksums, BrokenChecksumTest, ::testing::ValuesIn(BrokenChecksums),
                         [](const auto& info) { return std::string(info.param.name); });

class CutFileTest : public ::testing::TestWithParam<Kind> {
protected:
    test_support::TempDir folder;
};

// Cut anywhere, a valid file is left as it is: the whole chunks and pages
// already had their checksums and the cut one is not touched. Each cut is
// its own allocation, so that AddressSanitizer sees any byte read past it.
TEST_P(CutFileTest, ValidFileCutAnywhereIsLeftAsItIs) {
    const std::vector<uint8_t> valid = validFile(GetParam());
    ASSERT_GT(valid.size(), 60u);
    const size_t step = valid.size() / 60;
    for (size_t size = 0; size <= valid.size(); size += size < 64 ? 1 : step) {
        std::vector<uint8_t> cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(size));
        fix(GetParam(), cut);
        EXPECT_TRUE(std::equal(cut.begin(), cut.end(), valid.begin())) << "cut at " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Checksums, CutFileTest, ::testing::Values(Kind::Png, Kind::Ogg),
                         [](const auto& info) {
                             return std::string(info.param == Kind::Png ? "Png" : "Ogg");
                         });

// Bytes of another kind are no chunks or pages: nothing is written.
TEST(ChecksumFixer, LeavesOtherBytesAlone) {
    std::vector<uint8_t> text(200, '7');
    text[100] = 'P';
    const std::vector<uint8_t> before = text;
    fuzz::fixPngChecksums(text.data(), text.size());
    fuzz::fixOggChecksums(text.data(), text.size());
    EXPECT_EQ(text, before);
}

}  // namespace
