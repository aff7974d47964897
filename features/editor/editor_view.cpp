/*
 * Draws the editor's screen from the session and puts the checker's findings into words. The maze
 * half copies the edited stage into the run's own map so that the game's drawing code can show it,
 * then lays shades, things, fault frames and the cursor over it. The panel half writes its text at
 * fixed heights, with findingText wording each fault. The session is only read, but the run's map
 * tiles are overwritten on each frame.
 */
#include "features/editor/editor_view.h"

#include "game/creatures/creatures.h"
#include "game/lettering.h"
#include "platform/platform.h"

namespace {

constexpr int PanelLeft = PanelX + 4;
constexpr int LineHeight = 12;
constexpr int ToolY = 24;
constexpr int CountsY = 64;
constexpr int VerdictY = 112;
constexpr int FindingsY = 136;
constexpr int MessageY = 340;
constexpr int KeysY = 364;
// One line is held back for the count of findings not shown: (340 - 136) / 12 = 17, so 16 findings
// fit.
constexpr int FindingLines = (MessageY - FindingsY) / LineHeight - 1;

// Written by hand, not drawn from EditorKeys, so a changed key must be changed here too. The
// longest line has 18 letters, within PanelLetters.
constexpr const char* KeyLines[] = {
    "ARROWS SPACE: PUT", "W WALL V VESK",      "M MIREL F FLASH",  "X ERASE",
    "U UNDO  Y REDO",    "T TEST  ENTER SAVE", "BACKSPACE: TITLE",
};

// Built in steps: GCC 12 warns falsely of overlapping copies in
// "literal" + std::string.
std::string tile(int32_t column, int32_t row) {
    std::string text = "(";
    text += std::to_string(column);
    text += ",";
    text += std::to_string(row);
    text += ")";
    return text;
}

// The report gives each tile a region number, so a region's size is found by counting the tiles
// that bear it.
int regionSize(const StageReport& report, int32_t region) {
    int size = 0;
    for (const int32_t tileRegion : report.region) size += tileRegion == region ? 1 : 0;
    return size;
}

// The thing's picture: the first cell of its sheet, as the Tiled tileset
// shows it.
int thingImage(const Creatures& creatures, int8_t thing) {
    switch (thing) {
    case FileVesk:
        return creatures.veskSheet[0];
    case FileMirel:
        return creatures.mirelSheet[0];
    case FilePickup:
        return creatures.pickupImage;
    default:
        // Bare floor ends here, and toolImage gives the same -1 for the eraser; both reach
        // drawImage as they are.
        return -1;
    }
}

// Draws two boxes, the second a pixel further in on each side, so the frame is thicker than a
// single line.
void frameTile(int32_t column, int32_t row, int colour) {
    const int x = column * TileSize;
    const int y = row * TileSize;
    platform::drawBox(x, y, x + TileSize, y + TileSize, colour, 0);
    platform::drawBox(x + 1, y + 1, x + TileSize - 1, y + TileSize - 1, colour, 0);
}

void drawMaze(const EditorSession& session, GameRun& run) {
    for (int row = 0; row < MapTiles; ++row) {
        for (int column = 0; column < MapTiles; ++column) {
            // The map's tiles run column by column while the stage is [row][column], so the
            // indexes change places: row 1, column 2 goes to 2 * 15 + 1 = 31.
            run.map.tiles[column * MapTiles + row] = session.stage.maze[row][column];
        }
    }
    run.map.drawMap();
    const int shade = platform::colourOf(60, 60, 60);
    for (int row = 0; row < MapTiles; ++row) {
        for (int column = 0; column < MapTiles; ++column) {
            const int x = column * TileSize;
            const int y = row * TileSize;
            // The region table runs column by column too. The shade is drawn before the thing so
            // as not to cover it, and its margin of 8 pixels leaves the floor visible around it.
            if (session.report.region[column * MapTiles + row] != 0) {
                platform::drawBox(x + 8, y + 8, x + TileSize - 8, y + TileSize - 8, shade, 1);
            }
            platform::drawImage(x, y, thingImage(run.creatures, session.stage.things[row][column]),
                                1);
        }
    }
    const int red = platform::colourOf(255, 0, 0);
    for (int i = 0; i < session.report.faultCount; ++i) {
        const StageFault& fault = session.report.faults[i];
        // A negative column means the fault names no tile, so there is nothing to frame.
        if (fault.tileColumn >= 0) frameTile(fault.tileColumn, fault.tileRow, red);
    }
    // Drawn last, so the cursor still shows on a tile framed in red.
    frameTile(session.cursorColumn, session.cursorRow, platform::colourOf(255, 255, 0));
}

int toolImage(const ToolChoice& tool, const GameRun& run) {
    switch (tool.tool) {
    case EditorTool::Wall:
        // The maze value is itself the index into the map's blocks, so pictures 1..11 need no
        // shift.
        return run.map.blocks[tool.wallPicture];
    case EditorTool::Vesk:
        return thingImage(run.creatures, FileVesk);
    case EditorTool::Mirel:
        return thingImage(run.creatures, FileMirel);
    case EditorTool::Pickup:
        return thingImage(run.creatures, FilePickup);
    case EditorTool::Erase:
        break;
    }
    return -1;
}

const char* toolName(const ToolChoice& tool) {
    switch (tool.tool) {
    case EditorTool::Wall:
        return "WALL";
    case EditorTool::Vesk:
        return "VESK";
    case EditorTool::Mirel:
        return "MIREL";
    case EditorTool::Pickup:
        return "FLASH";
    case EditorTool::Erase:
        break;
    }
    return "ERASE";
}

void drawPanel(const EditorSession& session, const GameRun& run) {
    const Lettering& letters = session.lettering;
    platform::drawBox(PanelX, 0, PanelX + PanelWidth, PanelHeight, platform::colourOf(0, 0, 0), 1);
    letters.draw(PanelLeft, 8, "STAGE EDITOR", Ink::Yellow);

    std::string tool = toolName(session.tool);
    // Only the wall has pictures to tell apart, so only it gets a number, as in "WALL 3".
    if (session.tool.tool == EditorTool::Wall)
        (tool += ' ') += std::to_string(session.tool.wallPicture);
    letters.draw(PanelLeft, ToolY + 12, tool.c_str(), Ink::White);
    platform::drawBox(PanelX + 120, ToolY, PanelX + 120 + TileSize, ToolY + TileSize,
                      platform::colourOf(0, 0, 100), 1);
    platform::drawImage(PanelX + 120, ToolY, toolImage(session.tool, run), 1);

    const StageReport& report = session.report;
    const std::string at = "AT " + tile(session.cursorColumn, session.cursorRow);
    const std::string creatures =
        "VESK " + std::to_string(report.vesks) + " MIREL " + std::to_string(report.mirels);
    const std::string pickups = "FLASH " + std::to_string(report.pickups);
    letters.draw(PanelLeft, CountsY, at.c_str(), Ink::Grey);
    letters.draw(PanelLeft, CountsY + LineHeight, creatures.c_str(), Ink::Grey);
    letters.draw(PanelLeft, CountsY + 2 * LineHeight, pickups.c_str(), Ink::Grey);

    // The same test makes beginTestPlay refuse, so BROKEN shows just when T would be turned away
    // for faults.
    if (isBroken(report)) {
        letters.draw(PanelLeft, VerdictY, "BROKEN", Ink::Red);
    } else if (session.proven) {
        letters.draw(PanelLeft, VerdictY, "PROVEN", Ink::Yellow);
    } else {
        letters.draw(PanelLeft, VerdictY, "UNPROVEN: T PLAYS", Ink::White);
    }

    int line = 0;
    // The loop ends at whichever comes first, the last fault held or the last free line, and
    // `line` is then the number shown.
    for (int i = 0; i < report.faultCount && line < FindingLines; ++i, ++line) {
        const std::string text = findingText(report, report.faults[i]);
        letters.draw(PanelLeft, FindingsY + line * LineHeight, text.c_str(), Ink::Red);
    }
    // Adds the faults the report itself left out to those with no room here: with 20 held, 3 left
    // out and 16 shown, 20 + 3 - 16 = 7.
    const int hidden = report.faultCount + report.faultsLeftOut - line;
    if (hidden > 0) {
        const std::string more = "AND " + std::to_string(hidden) + " MORE";
        // `line` is at most 16 here, the row FindingLines held back, so the text ends above
        // MessageY.
        letters.draw(PanelLeft, FindingsY + line * LineHeight, more.c_str(), Ink::Red);
    }

    letters.draw(PanelLeft, MessageY, session.message, Ink::White);
    for (int i = 0; i < static_cast<int>(sizeof KeyLines / sizeof KeyLines[0]); ++i) {
        letters.draw(PanelLeft, KeysY + i * LineHeight, KeyLines[i], Ink::Grey);
    }
}

}  // namespace

// The editor writes its files itself, so only the tiles can be at fault;
// a file's fault (from a stage read elsewhere) is named by its kind alone.
std::string findingText(const StageReport& report, const StageFault& fault) {
    // The longest tile text, "(14,14)", has 7 letters and " MIREL: WALL" has 12, which together
    // just fill the 19 of PanelLetters.
    const std::string at = tile(fault.tileColumn, fault.tileRow);
    switch (fault.kind) {
    case FaultKind::StartNotFloor:
        return "START (0,0) IS WALL";
    case FaultKind::UnreachableFloor:
        return "CUT OFF: " + std::to_string(regionSize(report, fault.region)) + " TILES";
    case FaultKind::CreatureOnWall:
        // The fault's value tells which creature it is; anything but FileVesk is worded as a
        // mirel.
        return at + (fault.value == FileVesk ? " VESK: WALL" : " MIREL: WALL");
    case FaultKind::PickupOnWall:
        return at + " FLASH: WALL";
    case FaultKind::TooManyCreatures:
        return "OVER 20 CREATURES";
    case FaultKind::TooManyPickups:
        return "OVER 20 FLASHES";
    case FaultKind::NoVesk:
        return "NO VESK";
    // Named one by one instead of under a default, so a compiler that checks switches over enums
    // can point out a kind added later.
    case FaultKind::Unreadable:
    case FaultKind::EndsEarly:
    case FaultKind::StrayCharacter:
    case FaultKind::TextAfterGrid:
    case FaultKind::WallValue:
    case FaultKind::ThingValue:
        break;
    }
    return "FAULT IN A FILE";
}

void drawEditor(const EditorSession& session, GameRun& run) {
    drawMaze(session, run);
    drawPanel(session, run);
}
