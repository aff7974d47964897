// The editor's screen on the headless framebuffer: the checker's findings
// on the stage listed in the side panel in red, in the panel's short words,
// and the tiles at fault framed in red on the maze.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "features/editor/editor_view.h"
#include "game/creatures/creatures.h"
#include "game/flow/phases.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

constexpr int PanelLeft = 484;  // the panel's text column
constexpr int FindingsY = 136;  // its first finding's row
constexpr int LineHeight = 12;

class EditorView : public testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(fs::path(VESK_DATA_DIR).parent_path());
        headless::reset();
        ASSERT_EQ(platform::startLibrary(), 0);
        platform::setTransparentColour(255, 0, 255);
        platform::drawToBackBuffer();
        map.initialise();
        creatures.construct();
        editor.lettering.load();
        clearStage(editor.stage);
    }
    void TearDown() override {
        platform::endLibrary();
        headless::reset();
        fs::current_path(previous);
    }

    // The panel's text row at y, as pixels.
    static std::vector<uint16_t> row(int y) {
        std::vector<uint16_t> pixels;
        for (int j = y; j < y + 8; ++j)
            for (int x = PanelLeft; x < 640; ++x) pixels.push_back(headless::pixel(x, j));
        return pixels;
    }

    fs::path previous;
    StageMap map{};
    Creatures creatures{};
    SidePanel panel{};
    Player player{};
    EditorSession editor{};
    GameScreens noScreens;
    GameRun run{map, creatures, panel, player, nullptr, {-1, -1, -1},      -1,       0,
                -1,  0,         -1,    false,  true,    EscapeRole::Quits, noScreens};
};

TEST_F(EditorView, ThePanelListsTheCheckersFindingsAndTheMazeFramesTheirTiles) {
    editor.stage.maze[0][0] = 3;  // the start a wall
    editor.stage.maze[5][6] = 2;  // a vesk on a wall at (6,5)
    editor.stage.things[5][6] = FileVesk;
    for (int row = 0; row < 15; ++row) editor.stage.maze[row][10] = 1;  // a wall cuts off 4 columns
    checkEditedStage(editor);

    std::vector<std::string> findings;
    for (int i = 0; i < editor.report.faultCount; ++i)
        findings.push_back(findingText(editor.report, editor.report.faults[i]));
    // The start a wall is one finding; the floor beside it counts as
    // reached, and the part beyond the wall is cut off.
    const std::vector<std::string> expected{"START (0,0) IS WALL", "CUT OFF: 60 TILES",
                                            "(6,5) VESK: WALL"};
    EXPECT_EQ(findings, expected);
    for (const std::string& finding : findings)
        EXPECT_LE(finding.size(), static_cast<size_t>(PanelLetters)) << finding;

    drawEditor(editor, run);
    std::vector<std::vector<uint16_t>> shown;
    for (size_t i = 0; i < findings.size(); ++i)
        shown.push_back(row(FindingsY + static_cast<int>(i) * LineHeight));
    const uint16_t red = static_cast<uint16_t>(platform::colourOf(255, 0, 0));
    EXPECT_EQ(headless::pixel(6 * 32, 5 * 32 + 16), red) << "the vesk's tile is framed";
    EXPECT_EQ(headless::pixel(0, 16), static_cast<uint16_t>(platform::colourOf(255, 255, 0)))
        << "the cursor's frame over the start's red one";

    // Each row is the finding in red letters on the black panel.
    platform::clearScreen();
    for (size_t i = 0; i < findings.size(); ++i) {
        editor.lettering.draw(PanelLeft, FindingsY + static_cast<int>(i) * LineHeight,
                              findings[i].c_str(), Ink::Red);
        EXPECT_EQ(shown[i], row(FindingsY + static_cast<int>(i) * LineHeight)) << findings[i];
    }
}

}  // namespace
