// The stage editor and the share links in a real browser: headless Chromium
// (tests/web/drive_page.cjs, its share drive) opens the editor with E, paints
// a wall by a left click at a page scale of two and at one below one, saves
// with Enter, and "Share stage" copies a link holding the saved stage. The
// link opened in a new page offers Play and Edit: Play is refused with the
// stage checker's words (the stage has no vesk), Edit in a new browser
// profile writes the stage into the editor's pack and shows it in the
// editor; Play on a link to the shipped stage 1 chooses the pack on the Title
// and its game is kept as a replay of the pack `shared`; Edit declined over a
// different saved stage keeps it; a link that cannot be read gets a message
// and the normal game.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "features/packs/pack_chooser.h"
#include "tests/support/picture.h"
#include "tests/support/temp_dir.h"
#include "tests/web/page_drive.h"
#include "tests/web/reference_screens.h"

namespace web_test {
namespace {

constexpr int ColourSlack = 4;  // a 16-bit colour through the canvas and a screenshot
constexpr int Tile = 32;
// Where the pack line's letters may fall on the Title, and under them the
// lines that name a pack left out: the editor's stage the drive saved has no
// vesk, so packs/editor is named there with its reason.
constexpr int PackLineTop = PackLineY - 8;
constexpr int PackLineBottom = PackRefusalY + 3 * PackRefusalStep;
// The walls the drive paints (column, row: wall picture 1).
const char* const PaintedWalls = "4,3=1 10,11=1";

// Pixels of the area that differ beyond the slack.
int differingIn(const Picture& seen, const Picture& wanted, int left, int top, int width,
                int height) {
    int differing = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            differing += test_support::closeTo(seen.at(x, y), wanted.at(x, y), ColourSlack) ? 0 : 1;
        }
    }
    return differing;
}

int differingInTile(const Picture& seen, const Picture& wanted, int column, int row) {
    return differingIn(seen, wanted, column * Tile, row * Tile, Tile, Tile);
}

class BrowserShare : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new test_support::TempDir;
        const ReferenceScreens screens = drawReferenceScreens(VESK_DATA_FOLDER);
        title = screens.title;
        newEditor = drawNewEditorScreen(VESK_DATA_FOLDER, folder->path().string());
        drive = drivePage(VESK_WEB_FOLDER, folder->path().string(), "share");
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    static Picture shot(const std::string& name) { return driveShot(drive, name); }

    static test_support::TempDir* folder;
    static Picture title;
    static Picture newEditor;
    static PageDrive drive;
};

test_support::TempDir* BrowserShare::folder = nullptr;
Picture BrowserShare::title;
Picture BrowserShare::newEditor;
PageDrive BrowserShare::drive;

TEST_F(BrowserShare, TheDriveGoesThroughTheEditorAndTheLinks) {
    EXPECT_EQ(drive.failure, "") << drive.errorOutput;
    EXPECT_EQ(drive.exitStatus, 0) << drive.errorOutput;
    const std::vector<std::string> states{"ready", "offer", "offer", "offer", "offer", "ready"};
    EXPECT_EQ(drive.states, states);
}

TEST_F(BrowserShare, EOnTheTitleOpensTheEditorAsTheHeadlessGameDrawsIt) {
    ASSERT_EQ(newEditor.width, 640);
    EXPECT_EQ(differingIn(shot("share-title"), title, 0, 0, 640, 480), 0);
    EXPECT_EQ(differingIn(shot("editor-new"), newEditor, 0, 0, 640, 480), 0);
}

// The canvas is scaled by CSS: a click lands on the tile drawn under it at a
// page scale of two and at one below one.
TEST_F(BrowserShare, ALeftClickPaintsTheTileUnderItAtEveryPageScale) {
    EXPECT_EQ(drive.share["saved"], PaintedWalls) << drive.failure;
    double x = 0, y = 0, width = 0, height = 0;
    ASSERT_EQ(
        std::sscanf(drive.share["canvas-big"].c_str(), "%lf %lf %lf %lf", &x, &y, &width, &height),
        4);
    EXPECT_EQ(width, 1280);
    ASSERT_EQ(std::sscanf(drive.share["canvas-small"].c_str(), "%lf %lf %lf %lf", &x, &y, &width,
                          &height),
              4);
    EXPECT_LT(width, 640);
    EXPECT_GT(width, 320);
    const Picture painted = shot("editor-painted");
    const Picture bare = shot("editor-new");
    EXPECT_GT(differingInTile(painted, bare, 4, 3), 0);
    EXPECT_GT(differingInTile(painted, bare, 10, 11), 0);
    EXPECT_EQ(differingInTile(painted, bare, 7, 7), 0);
}

TEST_F(BrowserShare, ShareWithNoSavedStageSaysSo) {
    EXPECT_EQ(drive.share["none"],
              "There is no saved stage to share yet: make one in the editor (E on the title) and "
              "save it (Enter).");
}

// One character a tile, maze value × 4 + creature value: 'E' for wall 1.
TEST_F(BrowserShare, ShareGivesALinkHoldingTheSavedStage) {
    std::string tiles(225, 'A');
    tiles[3 * 15 + 4] = 'E';
    tiles[11 * 15 + 10] = 'E';
    const std::string& link = drive.share["link"];
    EXPECT_EQ(link.rfind("http://127.0.0.1:", 0), 0u) << link;
    const size_t hash = link.find("/#stage=");
    ASSERT_NE(hash, std::string::npos) << link;
    EXPECT_EQ(link.substr(hash + 8), "v1." + tiles);
}

TEST_F(BrowserShare, PlayOnAStageWithFaultsGivesTheCheckersMessage) {
    const std::string& message = drive.share["faulty"];
    EXPECT_EQ(message.rfind("The shared stage cannot be played: packs/shared is not offered: ", 0),
              0u)
        << message;
    EXPECT_NE(message.find("vesk"), std::string::npos) << message;
}

// The Title shows the pack line over its picture, and the game is kept as a
// replay of the pack `shared`.
TEST_F(BrowserShare, PlayOnALinkChoosesThePackSharedOnTheTitle) {
    const Picture shared = shot("shared-title");
    EXPECT_EQ(differingIn(shared, title, 0, 0, 640, PackLineTop), 0);
    EXPECT_GT(differingIn(shared, title, 0, PackLineTop, 640, PackLineBottom - PackLineTop), 0);
    EXPECT_EQ(differingIn(shared, title, 0, PackLineBottom, 640, 480 - PackLineBottom), 0);
    const std::string& pack = drive.share["played"];
    EXPECT_EQ(pack.rfind("pack ", 0), 0u) << pack;
    EXPECT_EQ(pack.substr(pack.size() - 7), " shared") << pack;
}

TEST_F(BrowserShare, EditOnALinkShowsTheStageInTheEditor) {
    EXPECT_EQ(drive.share["edited"], PaintedWalls) << drive.failure;
    const Picture shown = shot("shared-editor");
    const Picture painted = shot("editor-painted");
    EXPECT_EQ(differingInTile(shown, painted, 4, 3), 0);
    EXPECT_GT(differingInTile(shown, newEditor, 4, 3), 0);
}

// The Title then offers the shipped stages first, chosen, beside the pack
// `shared` that Play wrote before.
TEST_F(BrowserShare, EditDeclinedOverADifferentSavedStageKeepsItAndStartsAsUsual) {
    EXPECT_EQ(drive.share["kept"], "Your saved stage was kept: the shared stage was not opened.");
    const Picture kept = shot("kept-title");
    EXPECT_EQ(differingIn(kept, title, 0, 0, 640, PackLineTop), 0);
    EXPECT_EQ(differingIn(kept, title, 0, PackLineBottom, 640, 480 - PackLineBottom), 0);
    EXPECT_GT(
        differingIn(kept, shot("shared-title"), 0, PackLineTop, 640, PackLineBottom - PackLineTop),
        0);
}

TEST_F(BrowserShare, ALinkThatCannotBeReadGetsAMessageAndTheNormalGame) {
    EXPECT_EQ(drive.share["malformed"],
              "This link holds no stage the game can read (it is of version v2, this page reads "
              "v1): the game starts as usual.");
    EXPECT_EQ(differingIn(shot("malformed-title"), title, 0, 0, 640, 480), 0);
}

TEST_F(BrowserShare, TheConsoleShowsNoError) {
    for (const std::string& error : drive.errors) ADD_FAILURE() << error;
}

}  // namespace
}  // namespace web_test
