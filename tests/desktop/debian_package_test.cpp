// The Debian package made from the build: its name, its control fields,
// its files (those of the install under /usr, nothing else), and lintian's
// verdict.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "tests/desktop/package_files.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

class DebianPackage : public ::testing::Test {
protected:
    void SetUp() override {
        if (!toolFound("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is missing";
        deb = debianPackage();
        if (deb.empty())
            GTEST_SKIP() << "no package was made: dpkg-shlibdeps (dpkg-dev) is missing";
    }

    std::string field(const std::string& name) const {
        const test_support::Finished shown = run({"dpkg-deb", "--field", deb.string(), name});
        return shown.status == 0 && !shown.lines.empty() ? shown.lines.front() : std::string();
    }

    fs::path deb;
};

TEST_F(DebianPackage, IsNamedAfterPackageVersionAndArchitecture) {
    const test_support::Finished architecture = run({"dpkg", "--print-architecture"});
    ASSERT_EQ(architecture.status, 0);
    ASSERT_FALSE(architecture.lines.empty());
    EXPECT_EQ(deb.filename().string(),
              "vesk-mirel_" VESK_VERSION "_" + architecture.lines.front() + ".deb");
}

TEST_F(DebianPackage, HasItsControlFields) {
    EXPECT_EQ(field("Package"), "vesk-mirel");
    EXPECT_EQ(field("Version"), VESK_VERSION);
    EXPECT_EQ(field("Section"), "games");
    EXPECT_NE(field("Maintainer").find('@'), std::string::npos);
    EXPECT_FALSE(field("Description").empty());
    // dpkg-shlibdeps found the libraries the programs link.
    for (const char* library : {"libsdl2-2.0-0", "libpng16-16", "libvorbisfile3", "libc6"}) {
        EXPECT_NE(field("Depends").find(library), std::string::npos) << field("Depends");
    }
}

// Its files are exactly those installed under /usr, the programs moved from
// bin/ to games/ as Debian keeps games: the programs, the data, the desktop
// entry, the icons and the metadata.
TEST_F(DebianPackage, HoldsTheInstalledFilesUnderUsr) {
    const test_support::Finished listing = run({"dpkg-deb", "--contents", deb.string()});
    ASSERT_EQ(listing.status, 0) << listing.errors;
    std::set<std::string> packaged;
    for (const std::string& line : listing.lines) {
        EXPECT_EQ(line.find("/usr/local"), std::string::npos) << line;
        EXPECT_EQ(line.find(VESK_BUILD_FOLDER), std::string::npos) << line;
        const size_t path = line.find(" ./");
        ASSERT_NE(path, std::string::npos) << line;
        if (line.front() == '-') packaged.insert(line.substr(path + 2));
    }
    std::set<std::string> staged;
    for (const auto& entry : fs::recursive_directory_iterator(stagingRoot())) {
        if (!entry.is_regular_file()) continue;
        std::string path = "/" + fs::relative(entry.path(), stagingRoot()).string();
        if (path.rfind("/usr/bin/", 0) == 0) path.replace(0, 9, "/usr/games/");
        staged.insert(path);
    }
    EXPECT_EQ(packaged, staged);
    const std::string id = AppId;
    for (const std::string& file :
         {std::string("/usr/games/Vesk_Mirel"), std::string("/usr/games/Vesk_Mirel_full"),
          std::string("/usr/share/vesk-mirel/data/title.png"),
          std::string("/usr/share/vesk-mirel/data/stage08.txt"),
          "/usr/share/applications/" + id + ".desktop",
          "/usr/share/metainfo/" + id + ".metainfo.xml",
          "/usr/share/icons/hicolor/48x48/apps/" + id + ".png",
          std::string("/usr/share/doc/vesk-mirel/copyright"),
          std::string("/usr/share/doc/vesk-mirel/changelog.gz"),
          std::string("/usr/share/man/man6/Vesk_Mirel.6.gz"),
          std::string("/usr/share/man/man6/Vesk_Mirel_full.6.gz")}) {
        EXPECT_EQ(packaged.count(file), 1u) << file;
    }
}

// Lintian finds no error, and every program has its manual page; its other
// warnings are shown.
TEST_F(DebianPackage, LintianFindsNoError) {
    if (!toolFound("lintian")) GTEST_SKIP() << "lintian is missing";
    const test_support::Finished check = run({"lintian", deb.string()});
    int errors = 0;
    for (const std::string& line : check.lines) {
        std::cout << line << "\n";
        errors += line.rfind("E: ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(line.find("no-manual-page"), std::string::npos) << line;
    }
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(check.status, 0) << check.errors;
}

}  // namespace
}  // namespace desktop_test
