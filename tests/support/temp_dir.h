// A temporary folder for one test, made the working directory while it
// lives (the game reads "data/..." relative to it); on destruction the old
// working directory comes back and the folder is removed.
#pragma once

#include <filesystem>

namespace test_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
    std::filesystem::path previous;
};

}  // namespace test_support
