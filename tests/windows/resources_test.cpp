// The resources compiled into both Windows programs: the icon group
// "MAINICON" with a 32 x 32 image in 256 colours, and a manifest asking for
// the invoker's execution level. Also the resource reader's refusal of
// files that are not whole programs.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/windows/pe_resources.h"

namespace {

std::vector<std::uint8_t> readProgram(const std::string& name) {
    std::ifstream in(std::string(VESK_WINDOWS_FOLDER) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const pe::Resource* findResource(const std::vector<pe::Resource>& all, std::uint32_t type,
                                 std::uint32_t id, const std::string& text) {
    for (const pe::Resource& r : all) {
        if (r.type == type && r.name.id == id && r.name.text == text) return &r;
    }
    return nullptr;
}

std::uint32_t littleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size; i-- > 0;) value = value << 8 | bytes.at(at + i);
    return value;
}

// One image of an icon group (GRPICONDIRENTRY).
struct GroupEntry {
    int width, height, colourCount, bitCount;
    std::uint32_t bytes, iconId;
};

std::vector<GroupEntry> groupEntries(const std::vector<std::uint8_t>& group) {
    std::vector<GroupEntry> entries;
    if (group.size() < 6 || littleEndian(group, 0, 2) != 0 || littleEndian(group, 2, 2) != 1)
        return entries;
    const std::uint32_t count = littleEndian(group, 4, 2);
    for (std::uint32_t i = 0; i < count && 6 + 14 * (i + 1) <= group.size(); ++i) {
        const std::size_t at = 6 + 14 * i;
        // A width or height of 0 stands for 256.
        entries.push_back({group[at] == 0 ? 256 : group[at],
                           group[at + 1] == 0 ? 256 : group[at + 1], group[at + 2],
                           static_cast<int>(littleEndian(group, at + 6, 2)),
                           littleEndian(group, at + 8, 4), littleEndian(group, at + 12, 2)});
    }
    return entries;
}

class ProgramResources : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        auto read = pe::readResources(readProgram(GetParam()));
        ASSERT_TRUE(read.has_value()) << GetParam() << " is not a program with resources";
        resources = std::move(*read);
    }

    std::vector<pe::Resource> resources;
};

TEST_P(ProgramResources, IconGroupMainiconHoldsA32By32ImageIn256Colours) {
    const pe::Resource* group = findResource(resources, pe::TypeGroupIcon, 0, "MAINICON");
    ASSERT_NE(group, nullptr);
    const auto entries = groupEntries(group->bytes);
    ASSERT_EQ(entries.size(), 1u);
    const GroupEntry& entry = entries[0];
    EXPECT_EQ(entry.width, 32);
    EXPECT_EQ(entry.height, 32);
    EXPECT_EQ(entry.bitCount, 8);
    EXPECT_EQ(entry.colourCount, 0);  // 0 for 256 colours and more

    // The image itself: a device-independent bitmap of 8 bits per pixel,
    // twice as high as wide (colour pixels, then the transparency mask).
    const pe::Resource* image = findResource(resources, pe::TypeIcon, entry.iconId, "");
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->bytes.size(), entry.bytes);
    ASSERT_GE(image->bytes.size(), 40u);
    EXPECT_EQ(littleEndian(image->bytes, 0, 4), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(littleEndian(image->bytes, 4, 4), 32u);  // width
    EXPECT_EQ(littleEndian(image->bytes, 8, 4), 64u);  // height of both halves
    EXPECT_EQ(littleEndian(image->bytes, 14, 2), 8u);  // bits per pixel
    EXPECT_EQ(littleEndian(image->bytes, 16, 4), 0u);  // uncompressed
    // Header, 256-entry palette, 32 x 32 pixels, and the 1-bit mask rows.
    EXPECT_EQ(image->bytes.size(), 40u + 256 * 4 + 32 * 32 + 32 * 4);
}

TEST_P(ProgramResources, ManifestAsksForTheInvokersExecutionLevel) {
    const pe::Resource* manifest = findResource(resources, pe::TypeManifest, 1, "");
    ASSERT_NE(manifest, nullptr);
    const std::string text(manifest->bytes.begin(), manifest->bytes.end());
    EXPECT_NE(text.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramResources,
                         testing::Values("Vesk_Mirel.exe", "Vesk_Mirel_full.exe"));

// Cut programs and other files yield no resources and no read out of bounds.
TEST(ResourceReader, RefusesFilesThatAreNotWholePrograms) {
    const std::vector<std::uint8_t> program = readProgram("Vesk_Mirel.exe");
    ASSERT_GT(program.size(), 4096u);
    const std::vector<std::uint8_t> notAProgram(4096, 0x4d);
    const std::vector<std::vector<std::uint8_t>> files = {
        {},
        {'M', 'Z'},
        {program.begin(), program.begin() + 0x40},
        {program.begin(), program.begin() + 1024},
        {program.begin(), program.begin() + program.size() / 2},
        notAProgram,
    };
    for (const auto& file : files) {
        EXPECT_FALSE(pe::readResources(file).has_value())
            << "a file of " << file.size() << " bytes";
    }
}

}  // namespace
