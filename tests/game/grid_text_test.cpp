// The one grid reader on texts that test each rule of a number: what it
// reads, where it stops and why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/grid_text.h"

namespace {

// The text is a std::string and not a char pointer, so that a case can hold a NUL byte and still
// know its length.
struct ScanCase {
    const char* name;
    std::string text;
    std::vector<int32_t> values;  // every number read, in order
    GridEnd end;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw contents.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

// No case has more than five numbers, so a text that runs out ends as EndsEarly. A stray character
// keeps the numbers read before it, while a number out of range is clamped and reading goes on, as
// the final 1 shows. In NulByte the literal is split so that the 6 does not join the octal escape,
// and the length 3 keeps the bytes after the NUL.
const ScanCase Cases[] = {
    {"SpacesCrLf", "12 -7\r\n42\n", {12, -7, 42}, GridEnd::EndsEarly},
    {"LeadingZeros", "007 -0", {7, 0}, GridEnd::EndsEarly},
    {"TabIsNotSkipped", "1\t2", {1}, GridEnd::StrayCharacter},
    {"LetterStopsTheReader", "7x8", {7}, GridEnd::StrayCharacter},
    {"PlusIsStray", "+3", {}, GridEnd::StrayCharacter},
    {"MinusWithoutDigitIsStray", "- 5", {}, GridEnd::StrayCharacter},
    {"MinusAtEnd", "4 -", {4}, GridEnd::StrayCharacter},
    {"DoubleMinus", "--5", {}, GridEnd::StrayCharacter},
    {"Empty", "", {}, GridEnd::EndsEarly},
    {"OnlySkipped", " \r\n \n", {}, GridEnd::EndsEarly},
    {"NulByte",
     std::string("5\0"
                 "6",
                 3),
     {5},
     GridEnd::StrayCharacter},
    {"Extremes", "2147483647 -2147483648", {INT32_MAX, INT32_MIN}, GridEnd::EndsEarly},
    {"PastTheRangeSaturates",
     "2147483648 -2147483649 99999999999999999999999 -99999999999999999999999 1",
     {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, 1},
     GridEnd::EndsEarly},
};

class GridScan : public testing::TestWithParam<ScanCase> {};

TEST_P(GridScan, ReadsEachNumberAsDocumented) {
    const ScanCase& c = GetParam();
    GridText grid;
    readGridText(c.text.data(), c.text.size(), grid);
    // Only the first count entries are compared, so a wrong count fails here as well.
    EXPECT_EQ(std::vector<int32_t>(grid.values, grid.values + grid.count), c.values);
    EXPECT_EQ(grid.end, c.end);
}

INSTANTIATE_TEST_SUITE_P(Texts, GridScan, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<ScanCase>& info) {
                             // GoogleTest needs these names unique and made of letters, digits or
                             // underscores, so new cases must follow that.
                             return std::string(info.param.name);
                         });

}  // namespace
