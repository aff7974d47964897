/*
 * Checks that a TempDir is the working folder while it lives, and that its end restores the former
 * one and deletes the folder with its files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(TempDir, IsTheWorkingFolderWhileItLivesAndGoesAway) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::path made;
    {
        // The block ends its life before the last checks.
        test_support::TempDir folder;
        made = folder.path();
        EXPECT_EQ(std::filesystem::current_path(), made);
        ASSERT_TRUE(test_support::writeText("data/deep/file.txt", "1 2 3"));
        EXPECT_TRUE(std::filesystem::exists(made / "data/deep/file.txt"));
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_FALSE(std::filesystem::exists(made));
}

}  // namespace
