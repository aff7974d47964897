// pack.txt read from text: a good file's fields, and one clear message, with
// its line, for each kind of bad file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "features/packs/pack_file.h"

namespace {

// The text mixes a CRLF ending, a '#' line and a blank line with the fields, so none of these may
// upset the reading. A value runs to the end of its line, inner spaces included.
TEST(PackFile, AWholeFileGivesEveryField) {
    PackInfo info;
    PackError error;
    ASSERT_TRUE(
        readPackFile("vesk-mirel-pack 1\r\n# made by hand\n\nname Caves of Dawn\n"
                     "author A. Maker\nversion 1.2\nstages 12\n",
                     info, error))
        << describe(error);
    EXPECT_STREQ(info.name, "Caves of Dawn");
    EXPECT_STREQ(info.author, "A. Maker");
    EXPECT_STREQ(info.version, "1.2");
    EXPECT_EQ(info.stages, 12);
}

// `said` is the whole of describe()'s answer, compared exactly, so a change of wording there must
// be made here too.
struct BadPack {
    const char* name;
    std::string text;
    std::string said;
};

void PrintTo(const BadPack& c, std::ostream* os) { *os << c.name; }

const std::string Head = "vesk-mirel-pack 1\nname Caves\n";

// "\x7f" stands apart from "ELF" because a hex escape would take the E as another digit. TooLarge
// is a complete pack plus a 5000-character '#' line, 5038 bytes in all, so only its size can
// refuse it.
const BadPack BadPacks[] = {
    {"Empty", "", "pack.txt: the file is empty"},
    {"Nonsense",
     "\x7f"
     "ELF\x02\x01\x01",
     "pack.txt line 1: not a pack file: the first line must be 'vesk-mirel-pack 1'"},
    {"NewerFormat", "vesk-mirel-pack 2\nname Caves\nstages 1\n",
     "pack.txt line 1: pack format 2 is newer than this game's (1)"},
    {"NoStages", Head, "pack.txt: no stages line"},
    {"NoName", "vesk-mirel-pack 1\nstages 3\n", "pack.txt: no name line"},
    {"ZeroStages", Head + "stages 0\n", "pack.txt line 3: stages must be a number from 1 to 99"},
    {"HundredStages", Head + "stages 100\n",
     "pack.txt line 3: stages must be a number from 1 to 99"},
    {"StagesNotANumber", Head + "stages eight\n",
     "pack.txt line 3: stages must be a number from 1 to 99"},
    {"UnknownField", Head + "colour blue\n", "pack.txt line 3: unknown field 'colour'"},
    {"FieldTwice", Head + "stages 2\nname Other\n", "pack.txt line 4: name is given twice"},
    {"NameTooLong", "vesk-mirel-pack 1\nname " + std::string(41, 'a') + "\n",
     "pack.txt line 2: name must be 1 to 40 characters of plain text"},
    {"ControlCharacter", "vesk-mirel-pack 1\nname Ca\tves\n",
     "pack.txt line 2: name must be 1 to 40 characters of plain text"},
    {"TooLarge", Head + "stages 1\n" + std::string(5000, '#'), "pack.txt: larger than 4096 bytes"},
};

class BadPackFile : public testing::TestWithParam<BadPack> {};

TEST_P(BadPackFile, IsRefusedWithOneClearMessage) {
    PackInfo info;
    PackError error;
    EXPECT_FALSE(readPackFile(GetParam().text, info, error));
    EXPECT_EQ(describe(error), GetParam().said);
}

// GoogleTest needs these names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, BadPackFile, testing::ValuesIn(BadPacks),
                         [](const testing::TestParamInfo<BadPack>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
