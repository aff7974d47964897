/*
 * Creates a uniquely named folder and makes it the working directory, then undoes both when the
 * object is destroyed.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

test_support::TempDir::TempDir() : previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder = pattern;
    std::filesystem::current_path(folder);
}

test_support::TempDir::~TempDir() {
    // Failures go into a code nobody reads, because a destructor must not throw.
    std::error_code error;
    std::filesystem::current_path(previous, error);
    std::filesystem::remove_all(folder, error);
}
