/*
 * Checks the two grid files of a stage and puts the faults found into words. checkStageFiles reads
 * both texts into grids, with 0 for numbers that were not read, and then checkTiles judges the
 * tiles, the floor's connection to the start and the things placed. Faults go through add, which
 * keeps a limited list and counts the rest. The describe functions later build their text from the
 * report alone, so they need the same report the fault came from.
 */
#include "features/stage_check/stage_faults.h"

#include "game/creatures/creatures.h"
#include "game/data_files.h"

namespace {

// The WallValue message in whatIsWrong writes its upper limit out as 11, so a change in the
// sheet's cells has to be carried over there.
constexpr int32_t LastBlockImage = data_files::BlockSheet.cells - 1;
// An unreachable region's message lists at most this many of its tiles.
constexpr int ListedRegionTiles = 12;

// Index into report.region, which runs column by column, while the files run row by row. Column 2,
// row 1 is 2 * 15 + 1 = 31 here but number 1 * 15 + 2 = 17 in a file, so the two must not be
// mixed.
int tileIndex(int column, int row) { return column * MapTiles + row; }

StageFault faultAt(FaultKind kind, StageFile file, TextPlace place) {
    // A fault starts without a tile: describeFault prints one only when tileColumn is 0 or more.
    return StageFault{kind, file, place, -1, -1, 0, 0, 0, 0};
}

// A fault at one number of a grid, with its place in the text, its value and its tile: number 17
// is column 17 % 15 = 2, row 17 / 15 = 1.
StageFault tileFault(FaultKind kind, StageFile file, const GridText& grid, int number) {
    StageFault fault = faultAt(kind, file, grid.places[number]);
    fault.tileColumn = number % MapTiles;
    fault.tileRow = number / MapTiles;
    fault.value = grid.values[number];
    return fault;
}

void add(StageReport& report, const StageFault& fault) {
    // Counted before the limit is tested, so found has the true total of each kind even when the
    // list is full.
    report.found[static_cast<int>(fault.kind)] += 1;
    if (report.faultCount == MaxReportedFaults) {
        report.faultsLeftOut += 1;
        return;
    }
    report.faults[report.faultCount++] = fault;
}

// The numbers a file does not give are 0, as the game loads them: floor,
// nothing placed.
void fillUnread(GridText& grid) {
    for (int number = grid.count; number < GridNumbers; ++number) {
        grid.values[number] = 0;
        grid.places[number] = TextPlace{0, 0};
    }
}

// Reads one file and adds at most one fault about its text. The grid is completely filled on every
// path, so checkTiles can go through all 225 numbers without asking how the reading ended.
void checkText(StageReport& report, StageFile file, const StageFileText& text, GridText& grid) {
    if (!text.readable) {
        add(report, faultAt(FaultKind::Unreadable, file, TextPlace{0, 0}));
        // The caller's grid is not initialised and nothing was read into it, so a count of 0 makes
        // fillUnread set every number.
        grid.count = 0;
        fillUnread(grid);
        return;
    }
    readGridText(text.bytes, text.size, grid);
    fillUnread(grid);
    // Prepared as EndsEarly; the switch changes only the kind, as the three faults share the
    // place, count and character.
    StageFault fault = faultAt(FaultKind::EndsEarly, file, grid.endPlace);
    fault.count = grid.count;
    fault.character = grid.stray;
    switch (grid.end) {
    case GridEnd::Whole:
        return;
    case GridEnd::EndsEarly:
        break;
    case GridEnd::StrayCharacter:
        fault.kind = FaultKind::StrayCharacter;
        break;
    case GridEnd::TextAfter:
        fault.kind = FaultKind::TextAfterGrid;
        break;
    }
    add(report, fault);
}

// Floor reached from the start through its four neighbours; each other
// piece of floor becomes one region, numbered in file order of its first
// tile. A start on a wall is its own fault: the floor around it counts as
// reached, so that only floor cut off whatever the start is gets listed.
void findRegions(const int32_t (&maze)[GridNumbers], StageReport& report) {
    bool reached[GridNumbers] = {};
    // Large enough for a whole flood: a tile is marked as reached before it is queued, so it
    // enters only once.
    int32_t queue[GridNumbers];
    constexpr int Steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    auto flood = [&](int first, int32_t region) {
        int head = 0;
        int tail = 0;
        reached[first] = true;
        queue[tail++] = first;
        while (head < tail) {
            const int here = queue[head++];
            report.region[tileIndex(here % MapTiles, here / MapTiles)] = region;
            for (const auto& step : Steps) {
                const int column = here % MapTiles + step[0];
                const int row = here / MapTiles + step[1];
                // Has to come before next is worked out: column 15 of row 0 would otherwise become
                // number 15, the first tile of row 1.
                if (column < 0 || column >= MapTiles || row < 0 || row >= MapTiles) continue;
                const int next = row * MapTiles + column;
                if (maze[next] != 0 || reached[next]) continue;
                reached[next] = true;
                queue[tail++] = next;
            }
        }
    };
    // The start's region is 0, and flood does not test its first tile, so a wall at the start is
    // flooded from as well.
    flood(0, 0);
    for (int number = 0; number < GridNumbers; ++number) {
        if (maze[number] != 0 || reached[number]) continue;
        // Raised before use, so cut-off regions are numbered from 1 and never share the start's 0.
        report.regionCount += 1;
        flood(number, report.regionCount);
    }
}

// Adds the faults of the tiles in a fixed order: wall values, the start, cut-off floor, then the
// things. When the list fills up, the later ones are the ones left out.
void checkTiles(const GridText& maze, const GridText& things, StageReport& report) {
    for (int number = 0; number < GridNumbers; ++number) {
        const int32_t value = maze.values[number];
        if (value < 0 || value > LastBlockImage) {
            add(report, tileFault(FaultKind::WallValue, StageFile::Maze, maze, number));
        }
    }
    if (maze.values[0] != 0) {
        add(report, tileFault(FaultKind::StartNotFloor, StageFile::Maze, maze, 0));
    }
    findRegions(maze.values, report);
    for (int32_t region = 1; region <= report.regionCount; ++region) {
        StageFault fault = faultAt(FaultKind::UnreachableFloor, StageFile::Maze, TextPlace{0, 0});
        fault.region = region;
        add(report, fault);
    }
    int32_t creatures = 0;
    int32_t pickups = 0;
    for (int number = 0; number < GridNumbers; ++number) {
        const int32_t value = things.values[number];
        // Any value but 0 counts as a wall, even one already reported as out of range.
        const bool onWall = maze.values[number] != 0;
        if (value == FileVesk || value == FileMirel) {
            creatures += 1;
            // Equality makes this one fault for the whole file, placed at the first creature over
            // the limit.
            if (creatures == MaxCreatures + 1) {
                add(report,
                    tileFault(FaultKind::TooManyCreatures, StageFile::Creatures, things, number));
            }
            // Creatures past the limit are neither counted by kind nor checked for walls, since
            // they are dropped.
            if (creatures > MaxCreatures) continue;
            if (value == FileVesk) report.vesks += 1;
            if (value == FileMirel) report.mirels += 1;
            if (onWall) {
                add(report,
                    tileFault(FaultKind::CreatureOnWall, StageFile::Creatures, things, number));
            }
        } else if (value == FilePickup) {
            pickups += 1;
            // Same scheme as for creatures, with a count of its own.
            if (pickups == MaxPickups + 1) {
                add(report,
                    tileFault(FaultKind::TooManyPickups, StageFile::Creatures, things, number));
            }
            if (pickups > MaxPickups) continue;
            report.pickups += 1;
            if (onWall) {
                add(report,
                    tileFault(FaultKind::PickupOnWall, StageFile::Creatures, things, number));
            }
        } else if (value != 0) {
            add(report, tileFault(FaultKind::ThingValue, StageFile::Creatures, things, number));
        }
    }
    // The totals are known only now. If 23 creatures stand in the file and 20 are allowed, the
    // fault was added at the 21st and gets its count of 23 here. A fault that did not fit in the
    // list is simply not found.
    for (int i = 0; i < report.faultCount; ++i) {
        StageFault& fault = report.faults[i];
        if (fault.kind == FaultKind::TooManyCreatures) fault.count = creatures;
        if (fault.kind == FaultKind::TooManyPickups) fault.count = pickups;
    }
    // Only vesks within the limit count. An unreadable creature file is all zeros, so it gets this
    // fault besides Unreadable.
    if (report.vesks == 0) {
        add(report, faultAt(FaultKind::NoVesk, StageFile::Creatures, TextPlace{0, 0}));
    }
}

// Appended in steps: GCC 12 warns falsely of overlapping copies in
// `"(" + std::to_string(...)`.
std::string tileText(int32_t column, int32_t row) {
    std::string text = "(";
    text += std::to_string(column);
    text += ',';
    text += std::to_string(row);
    text += ')';
    return text;
}

std::string characterText(char c) {
    // Unsigned, so that bytes from 0x80 up do not turn negative, which would spoil the indexes
    // into Hex.
    const unsigned char byte = static_cast<unsigned char>(c);
    // Visible ASCII is shown in quotes; a space or control character would not be seen there, so a
    // tab becomes "byte 0x09".
    if (byte >= 0x21 && byte < 0x7f) return std::string("'") + c + "'";
    static const char Hex[] = "0123456789abcdef";
    return std::string("byte 0x") + Hex[byte >> 4] + Hex[byte & 15];
}

// Lists a region's tiles row by row, as they stand in the file. A region of 20 tiles gives 12 of
// them and " and 8 more".
std::string regionTiles(const StageReport& report, int32_t region) {
    std::string text;
    int listed = 0;
    int more = 0;
    for (int row = 0; row < MapTiles; ++row) {
        for (int column = 0; column < MapTiles; ++column) {
            if (report.region[tileIndex(column, row)] != region) continue;
            if (listed == ListedRegionTiles) {
                more += 1;
                continue;
            }
            text += ' ';
            text += tileText(column, row);
            listed += 1;
        }
    }
    if (more > 0) text += " and " + std::to_string(more) + " more";
    return text;
}

// The message part of a fault. Which of count, value, character and region is meaningful depends
// on the kind, so a new kind must fill the fields its message reads.
std::string whatIsWrong(const StageReport& report, const StageFault& fault) {
    const std::string count = std::to_string(fault.count);
    switch (fault.kind) {
    case FaultKind::Unreadable:
        return "missing, unreadable or larger than 1 MB";
    case FaultKind::EndsEarly:
        return "the file ends after " + count + " of 225 numbers";
    case FaultKind::StrayCharacter:
        return "a stray " + characterText(fault.character) + " stops the reader after " + count +
               " of 225 numbers";
    case FaultKind::TextAfterGrid:
        return characterText(fault.character) + " after the 225th number is never read";
    case FaultKind::WallValue:
        return "wall value " + std::to_string(fault.value) + " is not 0 (floor) or 1..11";
    case FaultKind::ThingValue:
        return "value " + std::to_string(fault.value) +
               " is not 0 (nothing), 1 (vesk), 2 (mirel) or 3 (pickup)";
    case FaultKind::StartNotFloor:
        return "the start tile is a wall";
    case FaultKind::UnreachableFloor:
        return "floor cut off from the start:" + regionTiles(report, fault.region);
    case FaultKind::CreatureOnWall:
        return std::string(fault.value == FileVesk ? "a vesk" : "a mirel") + " on a wall";
    case FaultKind::PickupOnWall:
        return "a pickup on a wall";
    case FaultKind::TooManyCreatures:
        return count + " creatures, at most 20: this one and those after it are dropped";
    case FaultKind::TooManyPickups:
        return count + " pickups, at most 20: this one and those after it are dropped";
    case FaultKind::NoVesk:
        return "no vesk to catch";
    }
    return {};
}

}  // namespace

void checkStageFiles(const StageFileText& maze, const StageFileText& creatures,
                     StageReport& report) {
    // Starts from an empty report, so the caller may use the same one again.
    report = StageReport{};
    GridText mazeGrid;
    GridText thingGrid;
    checkText(report, StageFile::Maze, maze, mazeGrid);
    checkText(report, StageFile::Creatures, creatures, thingGrid);
    checkTiles(mazeGrid, thingGrid, report);
}

// The list alone is enough to ask, as add leaves faults out only once the list is full.
bool isBroken(const StageReport& report) { return report.faultCount > 0; }

std::string describeFault(const StageReport& report, const StageFault& fault,
                          const std::string& mazeName, const std::string& creatureName) {
    std::string text = fault.file == StageFile::Maze ? mazeName : creatureName;
    if (fault.place.line > 0) {
        text += " line " + std::to_string(fault.place.line) + " column " +
                std::to_string(fault.place.column);
    }
    if (fault.tileColumn >= 0) text += " tile " + tileText(fault.tileColumn, fault.tileRow);
    return text + ": " + whatIsWrong(report, fault);
}

// One line for each listed fault, in the order they were added, then the number left out; a report
// without faults gives an empty text.
std::string describeFaults(const StageReport& report, const std::string& mazeName,
                           const std::string& creatureName) {
    std::string text;
    for (int i = 0; i < report.faultCount; ++i) {
        text += describeFault(report, report.faults[i], mazeName, creatureName) + "\n";
    }
    if (report.faultsLeftOut > 0) {
        text += "and " + std::to_string(report.faultsLeftOut) + " more faults\n";
    }
    return text;
}
