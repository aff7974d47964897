// The package players get: the one scripts/deb.sh makes (a Release build for
// the prefix /usr). Its dependencies exactly, and no sanitizer's library in
// its programs; installed with apt-get as a player would, started from
// another folder, its menu entry's programs found on a user's PATH, and
// removed leaving nothing behind. It installs system-wide, so it runs as root
// only (as CI does), and never touches a copy of the game installed before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/desktop/package_files.h"
#include "tests/desktop/title_run.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

const fs::path Games = "/usr/games";
const fs::path Shared = "/usr/share/vesk-mirel";

// The libraries the programs link, as dpkg-shlibdeps finds them on Debian 12.
// libstdc++6 from GCC 11 on: the scores, the replay watching and the
// editor's test-play copy vectors with GCC 12's checks, which call its
// __throw_bad_array_new_length (GLIBCXX_3.4.29).
constexpr const char* ShippedDepends =
    "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libpng16-16 (>= 1.6.2-1), "
    "libsdl2-2.0-0 (>= 2.26.0), libstdc++6 (>= 11), libvorbisfile3 (>= 1.1.2)";

fs::path shippedPackage() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(VESK_SHIPPED_PACKAGE_FOLDER, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("vesk-mirel_" VESK_VERSION "_", 0) == 0 &&
            entry.path().extension() == ".deb")
            return entry.path();
    }
    return {};
}

test_support::Finished aptGet(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"env", "DEBIAN_FRONTEND=noninteractive", "apt-get",
                                     "-o",  "DPkg::Lock::Timeout=180",        "-y"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run(command);
}

// dpkg's word on the package: "installed", "not-installed", a state in
// between, or empty when dpkg does not know it at all.
std::string packageStatus() {
    const test_support::Finished status =
        run({"dpkg-query", "--show", "--showformat=${db:Status-Status}", "vesk-mirel"});
    return status.status == 0 && !status.lines.empty() ? status.lines.front() : std::string();
}

bool installed() { return packageStatus() == "installed"; }

bool knownToDpkg() {
    const std::string status = packageStatus();
    return !status.empty() && status != "not-installed";
}

// Written just before this test installs the package and removed once it is
// gone again: a run killed in between leaves it, and the next run (or the
// cleanup that CTest runs after this test) removes the package first.
const fs::path InstalledMark = VESK_SHIPPED_INSTALLED_MARK;

void removeWhatThisTestInstalled() {
    if (!fs::exists(InstalledMark)) return;
    if (knownToDpkg()) {
        const test_support::Finished removed = aptGet({"remove", "--purge", "vesk-mirel"});
        EXPECT_EQ(removed.status, 0) << removed.errors;
    }
    if (!knownToDpkg()) fs::remove(InstalledMark);
}

struct RemovedAtTheEnd {
    ~RemovedAtTheEnd() { removeWhatThisTestInstalled(); }
};

class ShippedPackage : public ::testing::Test {
protected:
    void SetUp() override {
        deb = shippedPackage();
        ASSERT_FALSE(deb.empty()) << "no package in " VESK_SHIPPED_PACKAGE_FOLDER;
    }

    std::string field(const std::string& name) const {
        const test_support::Finished shown = run({"dpkg-deb", "--field", deb.string(), name});
        return shown.status == 0 && !shown.lines.empty() ? shown.lines.front() : std::string();
    }

    // The files and links the package holds, as absolute paths.
    std::vector<fs::path> packagedFiles() const {
        const test_support::Finished listing = run({"dpkg-deb", "--contents", deb.string()});
        EXPECT_EQ(listing.status, 0) << listing.errors;
        std::vector<fs::path> files;
        for (const std::string& line : listing.lines) {
            const size_t path = line.find(" ./");
            if (path == std::string::npos || line.front() == 'd') continue;
            files.push_back(line.substr(path + 2, line.find(" -> ") - path - 2));
        }
        return files;
    }

    fs::path deb;
};

TEST_F(ShippedPackage, DependsOnTheGamesLibrariesAlone) {
    EXPECT_EQ(field("Depends"), ShippedDepends);
    EXPECT_EQ(field("Depends").find("san"), std::string::npos);  // libasan, libubsan
}

TEST_F(ShippedPackage, InstallsStartsAndRemovesLeavingNothing) {
    if (geteuid() != 0) GTEST_SKIP() << "installs system-wide: runs as root only";
    removeWhatThisTestInstalled();
    if (knownToDpkg()) GTEST_SKIP() << "vesk-mirel is installed here already: not touching it";
    const std::vector<fs::path> files = packagedFiles();
    ASSERT_GT(files.size(), 20u);

    const RemovedAtTheEnd removal;
    std::ofstream(InstalledMark) << deb.string() << "\n";
    const test_support::Finished installing = aptGet({"install", deb.string()});
    ASSERT_EQ(installing.status, 0) << installing.errors;
    ASSERT_TRUE(installed());
    for (const fs::path& file : files) EXPECT_TRUE(fs::exists(file)) << file;

    // The programs link no sanitizer's run-time.
    for (const char* program : {"Vesk_Mirel", "Vesk_Mirel_full"}) {
        std::ifstream in(Games / program, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(bytes.empty()) << program;
        EXPECT_EQ(bytes.find("libasan.so"), std::string::npos) << program;
        EXPECT_EQ(bytes.find("libubsan.so"), std::string::npos) << program;
    }

    // Every Exec of the menu entry is found on an ordinary user's PATH (set
    // by /etc/profile for a login shell) as the installed program.
    std::ifstream entry(std::string("/usr/share/applications/") + AppId + ".desktop");
    std::string line;
    int programs = 0;
    while (std::getline(entry, line)) {
        if (line.rfind("Exec=", 0) != 0) continue;
        const std::string name = line.substr(5, line.find(' ') - 5);
        const test_support::Finished found = run({"runuser", "-u", "nobody", "--", "env", "-i",
                                                  "sh", "-l", "-c", "command -v '" + name + "'"});
        EXPECT_EQ(found.status, 0) << name << ": " << found.errors;
        EXPECT_EQ(found.lines, std::vector<std::string>{(Games / name).string()}) << name;
        ++programs;
    }
    EXPECT_EQ(programs, 2);

    expectTitleAndEscapeEndsIt(Games / "Vesk_Mirel", Shared / "data/title.png");

    const test_support::Finished removing = aptGet({"remove", "--purge", "vesk-mirel"});
    ASSERT_EQ(removing.status, 0) << removing.errors;
    EXPECT_FALSE(knownToDpkg());  // purged: not even its settings are left
    for (const fs::path& file : files) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_FALSE(fs::exists(Shared));
    EXPECT_FALSE(fs::exists("/usr/share/doc/vesk-mirel"));
    fs::remove(InstalledMark);
}

}  // namespace
}  // namespace desktop_test
