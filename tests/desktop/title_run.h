// An installed game run as a player would: from a folder of its own (no
// data/ there) on a virtual X screen, it shows the title picture, and
// Escape ends it with 0.
#pragma once

#include <filesystem>

namespace desktop_test {

// Fails the running test when the program does not show `titlePng` or does
// not end with 0 after Escape.
void expectTitleAndEscapeEndsIt(const std::filesystem::path& program,
                                const std::filesystem::path& titlePng);

}  // namespace desktop_test
