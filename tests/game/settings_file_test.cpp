// settings.txt: what each line sets and what is said about it, and the file
// written back with its comments and unknown keys where they were.
#include <gtest/gtest.h>

#include <string>

#include "features/settings/settings_file.h"

namespace game_test {
namespace {

// Feeds readSettings one short text per case and compares the whole Settings that comes out with
// the defaults as the case's function changes them, so a setting touched by mistake fails as
// surely as one left unset. The same call fills a SettingsFile, which holds the warnings and is
// what settingsText later needs to write the lines back. The last test follows that second path:
// read, change some settings, write, then read and write once more and get the same text.
struct SettingsCase {
    // Becomes the end of the test's name, so gtest needs it unique and made of letters, digits and
    // underscores.
    const char* name;
    // A std::string with its own length, since the binary case has a zero byte in the middle.
    std::string text;
    void (*expected)(Settings& settings);  // changes the defaults into what the text sets
    std::string warning;                   // the first warning, "" for none
};

class SettingsLines : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsLines, SetWhatTheySayAndWarnOnceForEachBadLine) {
    const SettingsCase& c = GetParam();
    Settings settings;
    SettingsFile file;
    readSettings(c.text, settings, file);
    Settings expected;
    c.expected(expected);
    EXPECT_EQ(settings, expected);
    if (c.warning.empty()) {
        // The message is evaluated just on failure, when there is a warning to index.
        EXPECT_TRUE(file.warnings.empty()) << file.warnings[0];
    } else {
        // Stops the test before warnings[0] is read from an empty list, and fails a text that is
        // warned about twice.
        ASSERT_EQ(file.warnings.size(), 1u);
        EXPECT_EQ(file.warnings[0], c.warning);
    }
}

void unchanged(Settings&) {}

// In keys[action][place], key_left is action 2 and key_start action 4, so "Left, A" fills
// keys[2][0] and keys[2][1]. A lone comma is a key, not a separator, and empties the second place.
// The binary text gives its length, 9 + 3 + 4 = 16, because a plain literal would end at its zero
// byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLines,
    testing::Values(
        SettingsCase{"empty", "", &unchanged, ""},
        SettingsCase{"commentsAndCrLf", "  # mine\r\n\r\nmusic_volume=7\r\n",
                     [](Settings& s) { s.musicVolume = 7; }, ""},
        SettingsCase{"twoKeys", "key_left = Left, A\n",
                     [](Settings& s) { s.keys[2][0] = "Left", s.keys[2][1] = "A"; }, ""},
        SettingsCase{"theCommaKey", "key_start = ,\n",
                     [](Settings& s) { s.keys[4][0] = ",", s.keys[4][1] = ""; }, ""},
        SettingsCase{"threeKeysAreOneBadName", "key_up = W, Up, Keypad 8\n", &unchanged,
                     "line 1: key_up must be one or two key names, as 'Left, A'; ignored"},
        SettingsCase{"padButton", "pad_pause = leftshoulder\n",
                     [](Settings& s) { s.padPause = "leftshoulder"; }, ""},
        SettingsCase{"badPadButton", "pad_start = A B\n", &unchanged,
                     "line 1: pad_start must be a controller button name, as 'a'; ignored"},
        SettingsCase{"negativeVolume", "effects_volume = -5\n", &unchanged,
                     "line 1: effects_volume must be 0 to 10; ignored"},
        SettingsCase{"hugeVolume", "music_volume = 1e99\n", &unchanged,
                     "line 1: music_volume must be 0 to 10; ignored"},
        SettingsCase{"fit", "window_scale = fit\n",
                     [](Settings& s) { s.windowScale = WindowScaleFit; }, ""},
        SettingsCase{"scaleTooLarge", "window_scale = 9\n", &unchanged,
                     "line 1: window_scale must be 1 to 8 or 'fit'; ignored"},
        SettingsCase{"fullScreen", "full_screen = off\n",
                     [](Settings& s) { s.fullScreen = FullScreen::Off; }, ""},
        SettingsCase{"escapeMenu", "escape = menu\n",
                     [](Settings& s) { s.escape = EscapeKey::OpensMenu; }, ""},
        SettingsCase{"sessionHighScore", "high_score = session\n",
                     [](Settings& s) { s.keepHighScore = false; }, ""},
        SettingsCase{"unknownKey", "colour = blue\n", &unchanged,
                     "line 1: unknown setting 'colour'; kept"},
        SettingsCase{"givenTwice", "music_volume = 3\nmusic_volume = 4\n",
                     [](Settings& s) { s.musicVolume = 3; },
                     "line 2: music_volume given twice; ignored"},
        SettingsCase{"notKeyValue", "garbage\n", &unchanged, "line 1: not 'key = value'; ignored"},
        SettingsCase{"binary", std::string("escape = \x01\xff\0menu", 16), &unchanged,
                     "line 1: not text; ignored"},
        SettingsCase{"longLine", "escape = " + std::string(100000, 'm'), &unchanged,
                     "line 1: longer than 1000; ignored"},
        SettingsCase{"tenMegabytes", std::string(10u << 20, '#'), &unchanged,
                     "larger than 1024 KB; not read"}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

TEST(SettingsFile, IsWrittenBackWithItsCommentsAndUnknownKeysInPlace) {
    const std::string text =
        "# my keys\n"
        "key_left = Left\n"
        "colour = blue\n"
        "music_volume = loud\n"
        "\n"
        "escape = menu\n";
    Settings settings;
    SettingsFile file;
    readSettings(text, settings, file);
    // Set by the bad volume and not by the unknown colour: the colour line is still there on the
    // second read, which is not damaged.
    EXPECT_TRUE(file.damaged);
    settings.keys[2][1] = "A";
    // These two have no line in the text, so they are added at its end, while key_left is
    // rewritten where it stands. The music volume, still at its default, gets no new line.
    settings.effectsVolume = 4;
    settings.fullScreen = FullScreen::On;
    const std::string written = settingsText(file, settings);
    EXPECT_EQ(written,
              "# my keys\n"
              "key_left = Left, A\n"
              "colour = blue\n"
              "# ignored (music_volume must be 0 to 10): music_volume = loud\n"
              "\n"
              "escape = menu\n"
              "effects_volume = 4\n"
              "full_screen = on\n");
    Settings again;
    SettingsFile fileAgain;
    readSettings(written, again, fileAgain);
    EXPECT_EQ(again, settings);
    EXPECT_FALSE(fileAgain.damaged);
    // The rejected line is now a comment, so another write must not wrap it again or add anything.
    EXPECT_EQ(settingsText(fileAgain, again), written);
}

}  // namespace
}  // namespace game_test
