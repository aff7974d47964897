/*
 * Reads whole numbers from small text files through integer handles. The table cases write a text,
 * open it and compare a run of scanInteger calls with the expected results, so they also show what
 * a call leaves unread for the next. The other tests cover the handles: 0 for a failed open, the
 * limit of 16 open files, reuse after closing, and their end with endLibrary.
 */
#include <climits>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/platform/platform_test.h"
#include "tests/support/fixture_files.h"

namespace {

// One scanInteger call: its result and, for 1, the value stored.
struct Scan {
    // 1 for a number read, 0 when the next character cannot begin one, -1 at the end of the file
    // or for a bad handle.
    int result;
    int32_t value;
};

// The scans run in order on one handle, so each entry depends on where the one before it stopped.
// The name becomes part of the test's name and must be made of letters and digits.
struct ScanCase {
    const char* name;
    std::string text;
    std::vector<Scan> scans;
};

std::ostream& operator<<(std::ostream& out, const ScanCase& scan) { return out << scan.name; }

// Stored before each call and found in no case's text, so finding it afterwards proves that the
// call wrote nothing.
constexpr int32_t Untouched = 12345;
constexpr Scan Stray = {0, Untouched};
constexpr Scan End = {-1, Untouched};

class ScanInteger : public PlatformTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanInteger, ReadsEachCallAsDocumented) {
    const ScanCase& scan = GetParam();
    ASSERT_TRUE(test_support::writeText("data/numbers.txt", scan.text));
    const int file = platform::openFile("data/numbers.txt");
    ASSERT_GT(file, 0);
    for (size_t call = 0; call < scan.scans.size(); ++call) {
        int32_t value = Untouched;
        EXPECT_EQ(platform::scanInteger(file, &value), scan.scans[call].result) << "call " << call;
        EXPECT_EQ(value, scan.scans[call].value) << "call " << call;
    }
    platform::closeFile(file);
}

// A stray character is not consumed, so in "7x8" the x blocks further calls and the 8 is not
// reached; in "- 5" the minus does the same. A number out of range is read to its last digit and
// held at the limit, which is why the closing 1 still reads correctly. NulByte splits its literal
// because "\06" would be a single octal escape, and passes the length 3 because the text holds a
// zero byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScanInteger,
    ::testing::Values(
        ScanCase{"SpacesCrLf", "12 -7\r\n42\n", {{1, 12}, {1, -7}, {1, 42}, End, End}},
        ScanCase{"LeadingZeros", "007 -0", {{1, 7}, {1, 0}, End}},
        ScanCase{"TabIsNotSkipped", "1\t2", {{1, 1}, Stray, Stray}},
        ScanCase{"LetterStaysUnread", "7x8", {{1, 7}, Stray, Stray}},
        ScanCase{"PlusIsStray", "+3", {Stray, Stray}},
        ScanCase{"MinusWithoutDigitStaysUnread", "- 5", {Stray, Stray}},
        ScanCase{"MinusAtEnd", "4 -", {{1, 4}, Stray}}, ScanCase{"DoubleMinus", "--5", {Stray}},
        ScanCase{"Empty", "", {End, End}}, ScanCase{"OnlySkipped", " \r\n \n", {End}},
        ScanCase{"NulByte",
                 std::string("5\0"
                             "6",
                             3),
                 {{1, 5}, Stray}},
        ScanCase{"Extremes", "2147483647 -2147483648", {{1, INT32_MAX}, {1, INT32_MIN}, End}},
        ScanCase{"PastTheRangeSaturates",
                 "2147483648 -2147483649 99999999999999999999999 -99999999999999999999999 1",
                 {{1, INT32_MAX}, {1, INT32_MIN}, {1, INT32_MAX}, {1, INT32_MIN}, {1, 1}}}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

using TextFileTest = PlatformTest;

TEST_F(TextFileTest, InvalidHandlesReadAsEndOfFile) {
    ASSERT_TRUE(test_support::writeText("data/one.txt", "1"));
    const int file = platform::openFile("data/one.txt");
    platform::closeFile(file);
    // These include the value of a failed open, the handle just closed, and 17, one more than the
    // 16 files that may be open.
    for (const int handle : {0, -1, file, 17, 99, INT_MIN}) {
        int32_t value = Untouched;
        EXPECT_EQ(platform::scanInteger(handle, &value), -1) << handle;
        EXPECT_EQ(value, Untouched);
    }
    // The file is open and holds a number; the null target alone makes the call answer -1.
    EXPECT_EQ(platform::scanInteger(platform::openFile("data/one.txt"), nullptr), -1);
    platform::closeFile(0);
    platform::closeFile(-5);
}

TEST_F(TextFileTest, OpenFailsForMissingFilesAndFolders) {
    EXPECT_EQ(platform::openFile("data/missing.txt"), 0);
    // A folder can exist under the name and still does not open as a file.
    EXPECT_EQ(platform::openFile("."), 0);
    EXPECT_EQ(platform::openFile(nullptr), 0);
}

TEST_F(TextFileTest, OpenFilesAreCappedAndSlotsComeBackOnClose) {
    ASSERT_TRUE(test_support::writeText("data/n.txt", "8"));
    std::vector<int> handles;
    for (int i = 0; i < 16; ++i) handles.push_back(platform::openFile("data/n.txt"));
    for (const int handle : handles) EXPECT_GT(handle, 0);
    EXPECT_EQ(platform::openFile("data/n.txt"), 0);

    // With the other 15 still open this is the only free slot, so the next open must return the
    // same number.
    platform::closeFile(handles[5]);
    const int reopened = platform::openFile("data/n.txt");
    EXPECT_EQ(reopened, handles[5]);
    int32_t value = 0;
    EXPECT_EQ(platform::scanInteger(reopened, &value), 1);
    EXPECT_EQ(value, 8);
}

TEST_F(TextFileTest, EachHandleReadsItsOwnFile) {
    ASSERT_TRUE(test_support::writeText("data/a.txt", "1 2"));
    ASSERT_TRUE(test_support::writeText("data/b.txt", "3 4"));
    const int a = platform::openFile("data/a.txt");
    const int b = platform::openFile("data/b.txt");
    int32_t value = 0;
    platform::scanInteger(a, &value);
    EXPECT_EQ(value, 1);
    platform::scanInteger(b, &value);
    EXPECT_EQ(value, 3);
    // The read from b in between must not move a's position, or this would not give 2.
    platform::scanInteger(a, &value);
    EXPECT_EQ(value, 2);
}

TEST_F(TextFileTest, OversizedFileDoesNotOpen) {
    // One byte more than 1048576. Spaces are valid text, so only the size can be the reason for
    // refusal.
    ASSERT_TRUE(test_support::writeText("data/big.txt", std::string((1u << 20) + 1, ' ')));
    EXPECT_EQ(platform::openFile("data/big.txt"), 0);
}

TEST_F(TextFileTest, EndLibraryClosesEveryFile) {
    ASSERT_TRUE(test_support::writeText("data/one.txt", "1"));
    const int file = platform::openFile("data/one.txt");
    platform::endLibrary();
    int32_t value = 0;
    EXPECT_EQ(platform::scanInteger(file, &value), -1);
}

}  // namespace
