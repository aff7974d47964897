// The installed game: Vesk_Mirel from the staging install (bin/ under the
// prefix /usr), started from a folder of its own on a virtual X screen, finds
// its data under share/vesk-mirel/ and shows the title picture; Escape ends
// it with 0.
#include <gtest/gtest.h>

#include "tests/desktop/package_files.h"
#include "tests/desktop/title_run.h"

namespace desktop_test {
namespace {

TEST(InstalledGame, ShowsTheTitleFromAnotherFolderAndEscapeEndsWithZero) {
    expectTitleAndEscapeEndsIt(stagingRoot() / "usr/bin/Vesk_Mirel", VESK_TITLE_PNG);
}

}  // namespace
}  // namespace desktop_test
