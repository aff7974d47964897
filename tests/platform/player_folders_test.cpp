// Which folder the player's files go to, from what the machine tells; and a
// folder that cannot be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/player_files.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::FolderPlaces;
using platform::PlayerFolder;

// One row of the table. An empty expected string means that no folder can be chosen. The two kinds
// are judged apart, so a row may expect one and not the other, as onlyXdgData does.
struct FolderCase {
    const char* name;
    FolderPlaces places;
    std::string data;    // the expected data folder
    std::string config;  // the expected config folder
};

// GoogleTest prints a failing parameter through this operator, so the report names the case
// instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const FolderCase& folderCase) {
    return out << folderCase.name;
}

// Leaves portable, preferencePath and browserFolder at their defaults, so that the XDG folders and
// the home folder decide.
FolderPlaces linuxPlaces(std::string dataHome, std::string configHome, std::string home) {
    FolderPlaces places;
    places.programFolder = "/opt/game/";
    places.xdgDataHome = std::move(dataHome);
    places.xdgConfigHome = std::move(configHome);
    places.home = std::move(home);
    return places;
}

// Takes the places by value and marks that copy, so it can wrap the result of another builder.
FolderPlaces portable(FolderPlaces places) {
    places.portable = true;
    return places;
}

FolderPlaces windows(std::string programFolder, std::string preferencePath, bool isPortable) {
    FolderPlaces places;
    places.programFolder = std::move(programFolder);
    places.preferencePath = std::move(preferencePath);
    places.portable = isPortable;
    return places;
}

// browserFolder is the whole answer for both kinds, with nothing appended, although programFolder
// is set too.
FolderPlaces browser() {
    FolderPlaces places;
    places.programFolder = "/";
    places.browserFolder = "/vesk-mirel";
    return places;
}

class PlayerFolders : public testing::TestWithParam<FolderCase> {};

TEST_P(PlayerFolders, AreChosenInTheirOrder) {
    const FolderCase& folderCase = GetParam();
    EXPECT_EQ(platform::choosePlayerFolder(PlayerFolder::Data, folderCase.places), folderCase.data);
    EXPECT_EQ(platform::choosePlayerFolder(PlayerFolder::Config, folderCase.places),
              folderCase.config);
}

// The portable cases give the XDG folders as well, to show that portable wins over them. A
// relative XDG value counts as unset: "data" falls back to the home folder. Trailing separators
// are dropped before joining, so "/c/" gives "/c/vesk-mirel" and "C:\Games\Vesk\" gives
// "C:\Games\Vesk/user".
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerFolders,
    testing::Values(FolderCase{"xdg", linuxPlaces("/d", "/c/", "/home/p"), "/d/vesk-mirel",
                               "/c/vesk-mirel"},
                    FolderCase{"xdgUnset", linuxPlaces("", "", "/home/p"),
                               "/home/p/.local/share/vesk-mirel", "/home/p/.config/vesk-mirel"},
                    FolderCase{"xdgRelativeIsIgnored", linuxPlaces("data", "conf", "/home/p"),
                               "/home/p/.local/share/vesk-mirel", "/home/p/.config/vesk-mirel"},
                    FolderCase{"noHomeNoXdg", linuxPlaces("", "", ""), "", ""},
                    FolderCase{"onlyXdgData", linuxPlaces("/d", "", ""), "/d/vesk-mirel", ""},
                    FolderCase{"portableLinux", portable(linuxPlaces("/d", "/c", "/home/p")),
                               "/opt/game/user", "/opt/game/user"},
                    FolderCase{"windows",
                               windows("C:\\Games\\Vesk\\",
                                       "C:\\Users\\p\\AppData\\Roaming\\Vesk Mirel\\", false),
                               "C:\\Users\\p\\AppData\\Roaming\\Vesk Mirel",
                               "C:\\Users\\p\\AppData\\Roaming\\Vesk Mirel"},
                    FolderCase{"portableWindows", windows("C:\\Games\\Vesk\\", "", true),
                               "C:\\Games\\Vesk/user", "C:\\Games\\Vesk/user"},
                    FolderCase{"browser", browser(), "/vesk-mirel", "/vesk-mirel"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// The headless backend reads the environment as the Linux game does, and
// makes the folder with its parents.
TEST(PlayerFolder, IsMadeWithItsParents) {
    test_support::TempDir folder;
    // Two levels that do not exist yet, under an absolute path, since a relative one would be
    // ignored.
    const std::string dataHome = (folder.path() / "deep" / "share").string();
    // The last argument makes setenv replace a value the machine already has.
    ASSERT_EQ(setenv("XDG_DATA_HOME", dataHome.c_str(), 1), 0);
    EXPECT_EQ(platform::playerFolder(PlayerFolder::Data), dataHome + "/vesk-mirel");
    EXPECT_TRUE(std::filesystem::is_directory(dataHome + "/vesk-mirel"));
    // The environment belongs to the whole process, so a value left here would reach the tests
    // that run after this one.
    unsetenv("XDG_DATA_HOME");
}

// A file where the folder should be: no folder, one warning, and the next
// asks stay quiet.
TEST(PlayerFolder, ThatCannotBeMadeWarnsOnceAndGivesNone) {
    test_support::TempDir folder;
    // Lands inside the temporary folder, because TempDir has made it the working folder.
    ASSERT_TRUE(test_support::writeText("blocked", "a file, not a folder"));
    const std::string configHome = (folder.path() / "blocked").string();
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", configHome.c_str(), 1), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::playerFolder(PlayerFolder::Config), "");
    EXPECT_EQ(platform::playerFolder(PlayerFolder::Config), "");
    const std::string warnings = testing::internal::GetCapturedStderr();
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_NE(warnings.find("cannot make the folder for the player's settings"), std::string::npos)
        << warnings;
    // The first newline being the last character means exactly one line. With no output at all
    // both sides would equal npos, so the check above is what proves that a warning came.
    EXPECT_EQ(warnings.find('\n'), warnings.size() - 1) << "one line: " << warnings;
}

}  // namespace
