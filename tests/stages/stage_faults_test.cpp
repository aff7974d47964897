// The stage checker on planted faults: each case gives the two files' text
// and every line the checker must say, with its place.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "features/stage_check/stage_faults.h"

namespace {

// Builds the text of a maze file and a creature file, plants faults in them, and checks the exact
// lines the checker says. The helpers compose: grid() lays out cells, row() and joined() make many
// of them, and replaced() and withCharacterAt() damage the finished text. The parameterized test
// compares the whole description, so a surplus, missing or reordered line fails. The last test
// looks at the report's counters instead, with more faults than it keeps.
struct Cell {
    int column;
    int row;
    int value;
};

// A grid file as the shipped ones are laid out: a line per row, numbers
// apart by one space.
std::string grid(const std::vector<Cell>& cells) {
    int values[15][15] = {};
    // Cells come as (column, row) but the array is indexed by row first. A cell listed twice keeps
    // its last value.
    for (const Cell& cell : cells) values[cell.row][cell.column] = cell.value;
    std::string text;
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 15; ++column) {
            // One-digit numbers give 15 digits, 14 spaces and a newline, 30 bytes a line. A longer
            // value such as 12 or -1 shifts whatever follows it on its line.
            text += std::to_string(values[row][column]) + (column < 14 ? " " : "\n");
        }
    }
    return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence changes, and it must exist: replace() throws std::out_of_range
    // when find() gives npos.
    return text.replace(text.find(from), from.size(), to);
}

// The character at a 1-based line and column of such a grid (30 bytes a line).
std::string withCharacterAt(std::string text, int line, int column, char c) {
    text[static_cast<size_t>((line - 1) * 30 + column - 1)] = c;
    return text;
}

// These two must stay above Cases: globals in one source file are initialized in order, and the
// table copies their text.
const std::string OpenMaze = grid({});
const std::string OneVesk = grid({{5, 5, 1}});

struct FaultCase {
    const char* name;
    std::optional<std::string> maze;  // nullopt: the file is missing
    std::optional<std::string> creatures;
    // The complete expected description, each line ending in a newline; empty means a sound stage.
    std::string said;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Fills from column 0, so row(1, 6, 2) ends at column 5. After a full row of 15 that makes 21
// creatures, the last of them at tile (5,1).
std::vector<Cell> row(int rowNumber, int columns, int value) {
    std::vector<Cell> cells;
    for (int column = 0; column < columns; ++column) cells.push_back({column, rowNumber, value});
    return cells;
}

std::vector<Cell> joined(std::vector<Cell> a, const std::vector<Cell>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const FaultCase Cases[] = {
    {"SoundStage", OpenMaze, OneVesk, ""},
    {"MazeEndsEarly", OpenMaze.substr(0, OpenMaze.size() - 2), OneVesk,
     "stage.txt line 15 column 29: the file ends after 224 of 225 numbers\n"},
    {"StrayCharacter", OpenMaze, withCharacterAt(OneVesk, 3, 7, 'x'),
     "estage.txt line 3 column 7: a stray 'x' stops the reader after 33 of 225 numbers\n"
     "estage.txt: no vesk to catch\n"},
    {"TabIsNoSeparator", replaced(OpenMaze, "0 ", "0\t"), OneVesk,
     "stage.txt line 1 column 2: a stray byte 0x09 stops the reader after 1 of 225 numbers\n"},
    {"MinusWithoutDigits", replaced(OpenMaze, "0 0 0\n", "0 0 -\n"), OneVesk,
     "stage.txt line 1 column 29: a stray '-' stops the reader after 14 of 225 numbers\n"},
    {"TextAfterTheGrid", OpenMaze + "\n# my stage\n", OneVesk,
     "stage.txt line 17 column 1: '#' after the 225th number is never read\n"},
    {"WallValuesWithoutImage", grid({{2, 1, 12}, {3, 1, -1}}), OneVesk,
     "stage.txt line 2 column 5 tile (2,1): wall value 12 is not 0 (floor) or 1..11\n"
     "stage.txt line 2 column 8 tile (3,1): wall value -1 is not 0 (floor) or 1..11\n"},
    {"CreatureValueUnknown", OpenMaze, grid({{5, 5, 1}, {4, 0, 7}}),
     "estage.txt line 1 column 9 tile (4,0): value 7 is not 0 (nothing), 1 (vesk), 2 (mirel) or "
     "3 (pickup)\n"},
    {"StartOnAWall", grid({{0, 0, 1}}), OneVesk,
     "stage.txt line 1 column 1 tile (0,0): the start tile is a wall\n"},
    {"StartOnAWallBesideAPocket", grid({{0, 0, 1}, {13, 14, 2}, {14, 13, 2}}), OneVesk,
     "stage.txt line 1 column 1 tile (0,0): the start tile is a wall\n"
     "stage.txt: floor cut off from the start: (14,14)\n"},
    // Walls around the start tile leave the rest of the field out of reach.
    {"StartWalledIn", grid({{1, 0, 2}, {1, 1, 2}, {0, 1, 2}}), OneVesk,
     "stage.txt: floor cut off from the start: (2,0) (3,0) (4,0) (5,0) (6,0) (7,0) (8,0) (9,0) "
     "(10,0) (11,0) (12,0) (13,0) and 209 more\n"},
    // A ring in the middle of the field closes in one floor tile.
    {"ClosedPocket",
     grid({{9, 9, 1},
           {10, 9, 1},
           {11, 9, 1},
           {9, 10, 1},
           {11, 10, 1},
           {9, 11, 1},
           {10, 11, 1},
           {11, 11, 1}}),
     OneVesk, "stage.txt: floor cut off from the start: (10,10)\n"},
    {"TwoPocketsCutOff", grid({{13, 14, 2}, {14, 13, 2}, {0, 13, 4}, {1, 14, 4}, {1, 13, 4}}),
     OneVesk,
     "stage.txt: floor cut off from the start: (0,14)\n"
     "stage.txt: floor cut off from the start: (14,14)\n"},
    {"CreaturesOnWalls", grid({{5, 5, 3}, {6, 5, 3}}), grid({{5, 5, 1}, {6, 5, 2}}),
     "estage.txt line 6 column 11 tile (5,5): a vesk on a wall\n"
     "estage.txt line 6 column 13 tile (6,5): a mirel on a wall\n"},
    {"PickupOnAWall", grid({{7, 2, 1}}), grid({{5, 5, 1}, {7, 2, 3}}),
     "estage.txt line 3 column 15 tile (7,2): a pickup on a wall\n"},
    {"TwentyOneCreatures", OpenMaze, grid(joined(row(0, 15, 1), row(1, 6, 2))),
     "estage.txt line 2 column 11 tile (5,1): 21 creatures, at most 20: this one and those "
     "after it are dropped\n"},
    {"TwentyTwoPickups", OpenMaze, grid(joined(joined(row(3, 15, 3), row(4, 7, 3)), {{5, 5, 1}})),
     "estage.txt line 5 column 11 tile (5,4): 22 pickups, at most 20: this one and those after "
     "it are dropped\n"},
    {"NoVesk", OpenMaze, grid({{5, 5, 2}, {6, 6, 3}}), "estage.txt: no vesk to catch\n"},
    {"CreatureFileMissing", OpenMaze, std::nullopt,
     "estage.txt: missing, unreadable or larger than 1 MB\n"
     "estage.txt: no vesk to catch\n"},
};

class StageFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(StageFaults, EveryFaultIsSaidWithItsPlace) {
    const FaultCase& c = GetParam();
    // The struct takes a raw pointer and a size, so the case's strings have to outlive the check.
    // A missing file is false, null and 0, which differs from a file that is present but empty.
    const StageFileText maze{c.maze.has_value(), c.maze ? c.maze->data() : nullptr,
                             c.maze ? c.maze->size() : 0};
    const StageFileText creatures{c.creatures.has_value(),
                                  c.creatures ? c.creatures->data() : nullptr,
                                  c.creatures ? c.creatures->size() : 0};
    StageReport report;
    checkStageFiles(maze, creatures, report);
    EXPECT_EQ(describeFaults(report, "stage.txt", "estage.txt"), c.said);
    // Broken and described must agree: a stage is broken exactly when at least one line is said.
    EXPECT_EQ(isBroken(report), !c.said.empty());
}

INSTANTIATE_TEST_SUITE_P(Planted, StageFaults, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });

// A wall value in every tile: the report keeps the first faults and counts
// the rest, and nothing is written past its arrays.
TEST(StageFaults, AFileFullOfFaultsIsCutShortAndCounted) {
    std::vector<Cell> cells;
    for (int r = 0; r < 15; ++r) {
        for (const Cell& cell : row(r, 15, 40)) cells.push_back(cell);
    }
    // Kept in a named variable because the checker is given only a pointer into it.
    const std::string maze = grid(cells);
    StageReport report;
    checkStageFiles({true, maze.data(), maze.size()}, {true, OneVesk.data(), OneVesk.size()},
                    report);
    EXPECT_EQ(report.faultCount, MaxReportedFaults);
    // 225 wall values, the start, the vesk on a wall.
    EXPECT_EQ(report.faultsLeftOut, 225 + 1 + 1 - MaxReportedFaults);
    // The tallies by kind include the faults left out of the list: 225 + 1 + 1 = 227 in all. With
    // no floor tile on the map, none is left for floor cut off from the start.
    EXPECT_EQ(report.found[static_cast<int>(FaultKind::WallValue)], 225);
    EXPECT_EQ(report.found[static_cast<int>(FaultKind::StartNotFloor)], 1);
    EXPECT_EQ(report.found[static_cast<int>(FaultKind::CreatureOnWall)], 1);
}

}  // namespace
