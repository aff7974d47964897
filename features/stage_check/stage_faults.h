// What is wrong with a stage, found from the bytes of its two files: every
// fault with its place, a line and column in a file or a tile. The same
// check stands behind vesk_stage_check and the game's refusal of a broken
// stage. The report is a plain struct over fixed arrays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/grid_text.h"
#include "game/stage_naming.h"

enum class FaultKind {
    Unreadable,        // the file is missing, cannot be read, or is too large
    EndsEarly,         // fewer than 225 numbers (count)
    StrayCharacter,    // a character stops the reader (count: numbers before it)
    TextAfterGrid,     // text after the 225th number, which the game never reads
    WallValue,         // a maze value outside 0..11 (value)
    ThingValue,        // a creature file value outside 0..3 (value)
    StartNotFloor,     // tile (0, 0) is a wall
    UnreachableFloor,  // floor cut off from the start (region)
    CreatureOnWall,    // a vesk or mirel whose home is a wall
    PickupOnWall,      // a pickup on a wall
    TooManyCreatures,  // the 21st creature and after are dropped (count: creatures in the file)
    TooManyPickups,    // the 21st pickup and after are dropped (count: pickups in the file)
    NoVesk,            // nothing to catch
};
constexpr int FaultKinds = static_cast<int>(FaultKind::NoVesk) + 1;

struct StageFault {
    FaultKind kind;
    StageFile file;
    TextPlace place;     // line 0 for the whole file
    int32_t tileColumn;  // -1 when the fault has no tile
    int32_t tileRow;
    int32_t value;
    int32_t count;
    int32_t region;  // 1.. for UnreachableFloor
    char character;  // for StrayCharacter and TextAfterGrid
};

constexpr int MaxReportedFaults = 32;

struct StageReport {
    StageFault faults[MaxReportedFaults];
    int32_t faultCount;
    int32_t faultsLeftOut;      // found beyond MaxReportedFaults
    int32_t found[FaultKinds];  // faults of each kind, those left out included
    // The region of each floor tile cut off from the start, column-major
    // like StageMap::tiles; 0 for walls and reachable floor.
    int32_t region[GridNumbers];
    int32_t regionCount;
    int32_t vesks;
    int32_t mirels;
    int32_t pickups;
};

// One file of a stage as read: its bytes, or readable false.
struct StageFileText {
    bool readable;
    const char* bytes;
    size_t size;
};

// Fills `report` with every fault of the stage. The tiles are checked as the
// game would load them: what a short or unreadable file does not give is
// floor with nothing on it.
void checkStageFiles(const StageFileText& maze, const StageFileText& creatures,
                     StageReport& report);

bool isBroken(const StageReport& report);

// "stage03.txt line 4 column 7: a stray 'x' stops the reader after 48 of 225
// numbers", naming the two files as given.
std::string describeFault(const StageReport& report, const StageFault& fault,
                          const std::string& mazeName, const std::string& creatureName);

// Every fault, one a line, and the count of those left out.
std::string describeFaults(const StageReport& report, const std::string& mazeName,
                           const std::string& creatureName);
