// The generator: the same sources give the same bytes, and the data folder
// the build wrote is what the sources give now. Also the program icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/data/decoded.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test processes running at once out of each other's folders, and clearing
// the folder first keeps leftovers of an earlier run from being compared. A failed run is recorded
// with EXPECT because ASSERT can't be used in a function that returns a value.
fs::path generateInto(const std::string& name) {
    const fs::path out =
        fs::path(testing::TempDir()) / ("vesk_datagen_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(out);
    const test_support::Finished run = test_support::runProgram(
        {VESK_DATAGEN, VESK_DATAGEN_SOURCES, out.string(), (out / "icon").string()});
    EXPECT_EQ(run.status, 0) << run.errors;
    return out;
}

TEST(Generator, SameSourcesGiveTheSameBytesAsTheBuiltData) {
    const fs::path first = generateInto("first");
    const fs::path second = generateInto("second");
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(first)) {
        // Skips the icon subfolder, whose two files are compared by name after the loop.
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const std::vector<uint8_t> bytes = fileBytes(entry.path().string());
        EXPECT_EQ(bytes, fileBytes((second / name).string())) << name << " differs between runs";
        EXPECT_EQ(bytes, fileBytes(dataFile(name))) << name << " in data/ is out of date";
        ++files;
    }
    // Without the count, a generator that wrote nothing would pass, as the loop would have nothing
    // to compare.
    EXPECT_EQ(files, 27);
    for (const char* icon : {"vesk_mirel.ico", "vesk_mirel_icon.png"})
        EXPECT_EQ(fileBytes((first / "icon" / icon).string()),
                  fileBytes((second / "icon" / icon).string()));
    fs::remove_all(first);
    fs::remove_all(second);
}

TEST(ProgramIcon, IcoHoldsOne32By32ImageOf256Colours) {
    const std::vector<uint8_t> ico = fileBytes(std::string(VESK_ICON_DIR) + "/vesk_mirel.ico");
    // The smallest size for such an icon: 22 bytes of file header and one directory entry, a
    // 40-byte bitmap header, 256 colours of 4 bytes, 32 * 32 one-byte pixels, and a mask of 32
    // rows of 4 bytes, 2238 in all. It stops the test before the fixed offsets below could read
    // past the end.
    ASSERT_GE(ico.size(), 22u + 40u + 1024u + 1024u + 128u);
    auto u16 = [&ico](size_t at) { return ico[at] | ico[at + 1] << 8; };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    EXPECT_EQ(u16(0), 0);
    EXPECT_EQ(u16(2), 1);  // an icon
    EXPECT_EQ(u16(4), 1);  // one image
    EXPECT_EQ(ico[6], 32);
    EXPECT_EQ(ico[7], 32);
    EXPECT_EQ(u16(12), 8);  // bits per pixel
    const size_t bitmap = u32(18);
    // The directory entry gives the image's length at 14 and its offset at 18; together they must
    // reach exactly the end of the file, with no bytes left over.
    ASSERT_EQ(bitmap + u32(14), ico.size());
    EXPECT_EQ(u32(bitmap), 40u);
    EXPECT_EQ(u32(bitmap + 4), 32u);
    EXPECT_EQ(u32(bitmap + 8), 64u);  // the image and its mask
    EXPECT_EQ(u16(bitmap + 14), 8);
    EXPECT_EQ(u32(bitmap + 32), 256u);
}

TEST(ProgramIcon, PngIs32By32) {
    Picture p;
    ASSERT_TRUE(decodePng(std::string(VESK_ICON_DIR) + "/vesk_mirel_icon.png", p));
    EXPECT_EQ(p.width, 32);
    EXPECT_EQ(p.height, 32);
}

}  // namespace
