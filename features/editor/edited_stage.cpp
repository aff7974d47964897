/*
 * Turns a stage's two grids, walls and things, into text and back, and lets the editor's tools
 * change or pick up one cell at a time. Reading fills a stage of its own and copies it out when
 * both grids are good, so a bad text leaves the caller's stage as it was.
 */
#include "features/editor/edited_stage.h"

#include <cstdio>
#include <cstring>

#include "game/creatures/creatures.h"
#include "game/grid_text.h"

// Compares raw bytes: a difference in any byte of the struct counts, padding included if it has
// some.
bool sameStage(const EditedStage& a, const EditedStage& b) {
    return std::memcmp(&a, &b, sizeof(EditedStage)) == 0;
}

void clearStage(EditedStage& stage) { std::memset(&stage, 0, sizeof(EditedStage)); }

namespace {

std::string gridText(const int8_t (&grid)[MapTiles][MapTiles]) {
    std::string text;
    // The exact size while each number takes three characters, as 7 does in "  7", with one LF a
    // row.
    text.reserve(MapTiles * (3 * MapTiles + 1));
    for (int row = 0; row < MapTiles; ++row) {
        for (int column = 0; column < MapTiles; ++column) {
            char number[8];
            std::snprintf(number, sizeof number, "%3d", grid[row][column]);
            text += number;
        }
        text += '\n';
    }
    return text;
}

// A whole grid of values from 0 to `highest`.
bool readGrid(const std::string& text, int32_t highest, int8_t (&grid)[MapTiles][MapTiles]) {
    GridText read;
    readGridText(text.data(), text.size(), read);
    if (read.end != GridEnd::Whole) return false;
    // All values are checked before the first is stored, so a refused grid is not half written,
    // and the cast below sees values in range alone.
    for (int i = 0; i < GridNumbers; ++i) {
        if (read.values[i] < 0 || read.values[i] > highest) return false;
    }
    for (int i = 0; i < GridNumbers; ++i) {
        // The values come row by row: number MapTiles is the first of row 1.
        grid[i / MapTiles][i % MapTiles] = static_cast<int8_t>(read.values[i]);
    }
    return true;
}

bool insideMaze(int32_t column, int32_t row) {
    return column >= 0 && column < MapTiles && row >= 0 && row < MapTiles;
}

}  // namespace

std::string mazeFileText(const EditedStage& stage) { return gridText(stage.maze); }

std::string creatureFileText(const EditedStage& stage) { return gridText(stage.things); }

bool readEditedStage(const std::string& mazeText, const std::string& creatureText,
                     EditedStage& stage) {
    EditedStage read;
    if (!readGrid(mazeText, WallPictures, read.maze) ||
        !readGrid(creatureText, FilePickup, read.things)) {
        return false;
    }
    stage = read;
    return true;
}

bool applyTool(EditedStage& stage, int32_t column, int32_t row, ToolChoice choice) {
    if (!insideMaze(column, row)) return false;
    // Both start at 0 and both are written, so a wall removes the thing in its cell, a thing
    // removes the wall, and Erase clears the two.
    int8_t maze = 0;
    int8_t thing = 0;
    switch (choice.tool) {
    case EditorTool::Wall:
        maze = static_cast<int8_t>(choice.wallPicture);
        break;
    case EditorTool::Vesk:
        thing = static_cast<int8_t>(FileVesk);
        break;
    case EditorTool::Mirel:
        thing = static_cast<int8_t>(FileMirel);
        break;
    case EditorTool::Pickup:
        thing = static_cast<int8_t>(FilePickup);
        break;
    case EditorTool::Erase:
        break;
    }
    // Compared before the cell is written: using the same tool twice on a cell gives false the
    // second time.
    const bool changed = stage.maze[row][column] != maze || stage.things[row][column] != thing;
    stage.maze[row][column] = maze;
    stage.things[row][column] = thing;
    return changed;
}

ToolChoice toolFor(const EditedStage& stage, int32_t column, int32_t row, ToolChoice current) {
    if (!insideMaze(column, row)) return current;
    const int8_t maze = stage.maze[row][column];
    // The wall goes first, since readEditedStage accepts a cell with both a wall and a thing. It
    // brings its own picture along; the other tools keep the current one, ready for the next wall.
    if (maze >= 1 && maze <= WallPictures) return ToolChoice{EditorTool::Wall, maze};
    switch (stage.things[row][column]) {
    case FileVesk:
        return ToolChoice{EditorTool::Vesk, current.wallPicture};
    case FileMirel:
        return ToolChoice{EditorTool::Mirel, current.wallPicture};
    case FilePickup:
        return ToolChoice{EditorTool::Pickup, current.wallPicture};
    default:
        // An empty cell picks up Erase, and so does a thing of any other value.
        return ToolChoice{EditorTool::Erase, current.wallPicture};
    }
}
