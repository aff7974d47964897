// The desktop's files as installed: the desktop entry and the AppStream
// metadata pass their validators, the icons are the player's figure scaled
// by whole steps, and the data folder holds what the build wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/desktop/package_files.h"
#include "tests/support/picture.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;
using test_support::Alpha;
using test_support::Picture;
using test_support::readPng;

fs::path installed(const std::string& relative) { return stagingRoot() / "usr" / relative; }

std::string textOf(const fs::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

fs::path desktopEntry() {
    return installed("share/applications/" + std::string(AppId) + ".desktop");
}
fs::path metainfo() { return installed("share/metainfo/" + std::string(AppId) + ".metainfo.xml"); }

TEST(DesktopEntry, PassesDesktopFileValidate) {
    if (!toolFound("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is missing";
    ASSERT_TRUE(fs::is_regular_file(desktopEntry())) << desktopEntry();
    const test_support::Finished check = run({"desktop-file-validate", desktopEntry().string()});
    EXPECT_EQ(check.status, 0) << check.errors;
    EXPECT_TRUE(check.lines.empty()) << check.lines.front();
}

// The window and the full-screen action each start an installed program.
TEST(DesktopEntry, StartsTheInstalledPrograms) {
    std::istringstream lines(textOf(desktopEntry()));
    std::string line;
    std::vector<std::string> programs;
    while (std::getline(lines, line)) {
        if (line.rfind("Exec=", 0) == 0) programs.push_back(line.substr(5));
    }
    EXPECT_EQ(programs, (std::vector<std::string>{"Vesk_Mirel", "Vesk_Mirel_full"}));
    for (const std::string& program : programs) {
        const fs::path path = installed("bin/" + program);
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
        EXPECT_NE(fs::status(path).permissions() & fs::perms::others_exec, fs::perms::none) << path;
    }
}

TEST(Metainfo, PassesAppstreamValidationWithoutErrors) {
    if (!toolFound("appstreamcli")) GTEST_SKIP() << "appstreamcli (appstream) is missing";
    ASSERT_TRUE(fs::is_regular_file(metainfo())) << metainfo();
    const test_support::Finished check =
        run({"appstreamcli", "validate", "--no-net", metainfo().string()});
    std::string output;
    for (const std::string& line : check.lines) output += line + "\n";
    EXPECT_EQ(check.status, 0) << output << check.errors;
}

TEST(Metainfo, NamesTheDesktopEntryAndThisRelease) {
    const std::string text = textOf(metainfo());
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">" + std::string(AppId) +
                        ".desktop</launchable>"),
              std::string::npos);
    EXPECT_NE(text.find("<release version=\"" VESK_VERSION "\""), std::string::npos) << text;
}

// Every size is the 16 x 16 icon (the figure drawn once) scaled by a whole
// step, pixel for pixel: no blur, no new colour, clear around the figure.
TEST(Icons, AreTheFigureScaledByWholeSteps) {
    const auto pathFor = [](int side) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        return installed("share/icons/hicolor/" + size + "/apps/" + AppId + ".png");
    };
    const Picture smallest = readPng(pathFor(16), Alpha::Kept);
    ASSERT_EQ(smallest.width, 16);
    ASSERT_EQ(smallest.height, 16);
    int clear = 0;
    for (const uint32_t pixel : smallest.pixels) clear += pixel >> 24 == 0 ? 1 : 0;
    EXPECT_GT(clear, 0);
    EXPECT_LT(clear, 16 * 16);
    for (const int side : {32, 48, 64, 128, 256}) {
        const Picture icon = readPng(pathFor(side), Alpha::Kept);
        ASSERT_EQ(icon.width, side) << pathFor(side);
        ASSERT_EQ(icon.height, side);
        const int scale = side / 16;
        int differing = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                differing +=
                    icon.pixels[y * side + x] != smallest.pixels[(y / scale) * 16 + x / scale] ? 1
                                                                                               : 0;
            }
        }
        EXPECT_EQ(differing, 0) << side << " x " << side;
    }
}

// The data folder holds every file the build wrote for the programs, byte
// for byte, and a screenshot lies beside it.
TEST(InstalledData, HoldsWhatTheBuildWrote) {
    const fs::path built = fs::path(VESK_BUILD_FOLDER) / "data";
    const fs::path data = installed("share/vesk-mirel/data");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(built)) {
        const fs::path copy = data / entry.path().filename();
        ASSERT_TRUE(fs::is_regular_file(copy)) << copy;
        EXPECT_EQ(textOf(copy), textOf(entry.path())) << copy;
        ++files;
    }
    EXPECT_GE(files, 16 + 15 + 10);  // the stages, the pictures, the sounds
    int installedFiles = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(data)) ++installedFiles;
    EXPECT_EQ(installedFiles, files);
    const Picture screenshot = readPng(installed("share/vesk-mirel/screenshots/play.png"));
    EXPECT_EQ(screenshot.width, 640);
    EXPECT_EQ(screenshot.height, 480);
}

}  // namespace
}  // namespace desktop_test
