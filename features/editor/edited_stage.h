// A stage as the editor holds it, the tile by tile picture of its two files:
// each tile's maze value and the thing placed on it. Plain arrays, no heap.
#pragma once

#include <cstdint>
#include <string>

#include "game/timing_and_layout.h"

constexpr int32_t WallPictures = 11;  // maze values 1..11

struct EditedStage {
    int8_t maze[MapTiles][MapTiles];    // [row][column]: 0 floor, 1..11 a wall picture
    int8_t things[MapTiles][MapTiles];  // [row][column]: 0 nothing, FileVesk, FileMirel, FilePickup
};

bool sameStage(const EditedStage& a, const EditedStage& b);
// All floor, nothing placed.
void clearStage(EditedStage& stage);

// The two files laid out as the shipped ones: 15 lines of 15 numbers, each
// right-aligned in three characters.
std::string mazeFileText(const EditedStage& stage);
std::string creatureFileText(const EditedStage& stage);

// Reads a stage from the bytes of its two files. False, and the stage left
// as it was, unless both are whole grids of values the editor can hold
// (0..11 and 0..3).
bool readEditedStage(const std::string& mazeText, const std::string& creatureText,
                     EditedStage& stage);

// What a tool does to the stage. A wall clears what stood on its tile and a
// thing clears the wall under it, so an edit never places a thing on a wall.
enum class EditorTool { Wall, Vesk, Mirel, Pickup, Erase };

struct ToolChoice {
    EditorTool tool;
    int32_t wallPicture;  // 1..11, for EditorTool::Wall
};

// True when the tile changed. A tile outside the maze changes nothing.
bool applyTool(EditedStage& stage, int32_t column, int32_t row, ToolChoice choice);
// The tool that would put back what the tile holds (Erase for bare floor).
ToolChoice toolFor(const EditedStage& stage, int32_t column, int32_t row, ToolChoice current);
