/*
 * Finds the staging folder and the first .deb the fixture left under VESK_PACKAGE_OUT, and runs
 * tools for the desktop tests; a folder that cannot be opened gives an empty path.
 */
#include "tests/desktop/package_files.h"

namespace desktop_test {

std::filesystem::path stagingRoot() { return std::filesystem::path(VESK_PACKAGE_OUT) / "root"; }

std::filesystem::path debianPackage() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(VESK_PACKAGE_OUT) / "deb", error)) {
        if (entry.path().extension() == ".deb") return entry.path();
    }
    return {};
}

test_support::Finished run(const std::vector<std::string>& arguments) {
    return test_support::runProgram(arguments, {}, {}, 240000);
}

}  // namespace desktop_test
