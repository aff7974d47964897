// Whole-file writing: the file is always either the old one or the new one.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/player_files.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool wholeRun(const std::string& text, char letter) {
    return text.size() == (4u << 20) && text.find_first_not_of(letter) == std::string::npos;
}

TEST(WholeFileWrite, ReplacesTheFileAndLeavesNoTemporaryFile) {
    test_support::TempDir folder;
    ASSERT_TRUE(test_support::writeText("scores.txt", "old and longer than the new one\n"));
    ASSERT_TRUE(platform::writeWholeFile("scores.txt", "new\n"));
    EXPECT_EQ(fileText("scores.txt"), "new\n");
    EXPECT_EQ(platform::filesInFolder("."), std::vector<std::string>{"scores.txt"});
}

TEST(WholeFileWrite, IntoAFolderThatIsMissingFailsAndMakesNothing) {
    test_support::TempDir folder;
    EXPECT_FALSE(platform::writeWholeFile("missing/scores.txt", "new\n"));
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

// The writer is killed while it writes, again and again: what it leaves is
// always one whole version of the file, never a mix or a short one.
TEST(WholeFileWrite, AWriterKilledMidWriteLeavesTheWholePreviousFile) {
    test_support::TempDir folder;
    const std::string path = (folder.path() / "replay.txt").string();
    for (int attempt = 0; attempt < 5; ++attempt) {
        test_support::ChildProcess writer;
        ASSERT_TRUE(writer.start({VESK_WHOLE_FILE_WRITER, path}));
        std::string line;
        for (int written = 0; written < 1 + attempt; ++written) {
            ASSERT_TRUE(writer.readLine(&line, 60000));
        }
        writer.stop(SIGKILL);
        const std::string text = fileText(path);
        EXPECT_TRUE(wholeRun(text, 'a') || wholeRun(text, 'b'))
            << "attempt " << attempt << ": " << text.size() << " bytes";
    }
}

}  // namespace
