// Where the desktop tests find the staging install and the Debian package
// that the fixture vesk_desktop_package made, and the little they share:
// looking for a tool, running it, reading a PNG.
#pragma once

#include <cstdint>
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
// True when `tool` is found on PATH.
bool toolFound(const std::string& tool);
// Runs the program to its end, its standard output as lines.
test_support::Finished run(const std::vector<std::string>& arguments);

struct Png {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row; empty when unreadable
};
Png readPng(const std::filesystem::path& path);

}  // namespace desktop_test
