// Where the desktop tests find the staging install and the Debian package
// that the fixture vesk_desktop_package made, and the little they share:
// looking for a tool and running it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace desktop_test {

constexpr const char* AppId = "io.github.veskmirel.VeskMirel";

// The staging root: the install lies under usr/ inside it.
std::filesystem::path stagingRoot();
// The one .deb the fixture made; empty when it made none.
std::filesystem::path debianPackage();
using test_support::toolFound;
// Runs the program to its end, its standard output as lines.
test_support::Finished run(const std::vector<std::string>& arguments);

}  // namespace desktop_test
