/*
 * Judges whether a loaded stage can be played. checkStage floods the floor from tile (0, 0),
 * compares the number of tiles reached with the number of floor tiles, and tests wall values,
 * creature homes and pickup positions; isPlayable turns the results into a verdict. loadStage
 * fills the map and creatures to be checked. Tiles are flat indices from tileAt, and a map value
 * of 0 means floor.
 */
#include "tools/autoplay/stage_check.h"

namespace autoplay {
namespace {

constexpr int Tiles = MapTiles * MapTiles;
constexpr int LastBlockImage = data_files::BlockSheet.cells - 1;

// Neighbours in a column are 1 apart, neighbours in a row MapTiles apart. countReachable splits
// the index again with / and %, so the two must change together.
int tileAt(int column, int row) { return column * MapTiles + row; }

// The range tests come before the lookup: without them, row MapTiles would land on row 0 of the
// next column.
bool isFloorAt(const StageMap& map, int column, int row) {
    return column >= 0 && column < MapTiles && row >= 0 && row < MapTiles &&
           map.tiles[tileAt(column, row)] == 0;
}

// The tile whose top-left corner a home or pickup position is; -1 off the grid.
int tileOfPosition(int32_t x, int32_t y) {
    // A position between tile corners gives -1 as well, and isFloorTile takes -1 as not floor.
    if (x < 0 || y < 0 || x % TileSize != 0 || y % TileSize != 0) return -1;
    if (x / TileSize >= MapTiles || y / TileSize >= MapTiles) return -1;
    return tileAt(x / TileSize, y / TileSize);
}

bool isFloorTile(const StageMap& map, int tile) { return tile >= 0 && map.tiles[tile] == 0; }

// Flood fill over floor from the start tile.
int countReachable(const StageMap& map, bool reached[]) {
    int queue[Tiles];
    int head = 0;
    int tail = 0;
    for (int t = 0; t < Tiles; ++t) reached[t] = false;
    if (!isFloorAt(map, 0, 0)) return 0;
    reached[0] = true;
    queue[tail++] = 0;
    constexpr int Steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    while (head < tail) {
        const int here = queue[head++];
        for (const auto& step : Steps) {
            const int column = here / MapTiles + step[0];
            const int row = here % MapTiles + step[1];
            // A tile is marked when it is queued, not when it is taken out, so it enters at most
            // once. That keeps the queue within Tiles entries and makes tail the number of tiles
            // reached.
            if (!isFloorAt(map, column, row) || reached[tileAt(column, row)]) continue;
            reached[tileAt(column, row)] = true;
            queue[tail++] = tileAt(column, row);
        }
    }
    return tail;
}

}  // namespace

StageCheck checkStage(const StageMap& map, const Creatures& creatures) {
    StageCheck check{};
    check.startIsFloor = isFloorAt(map, 0, 0);
    bool reached[Tiles];
    const int reachable = countReachable(map, reached);
    int floor = 0;
    for (int t = 0; t < Tiles; ++t) {
        if (map.tiles[t] == 0) {
            floor += 1;
        } else if (map.tiles[t] < 1 || map.tiles[t] > LastBlockImage) {
            check.wallsWithoutImage += 1;
        }
    }
    // With a wall at (0, 0) reachable is 0, so all floor counts as unreachable.
    check.unreachableFloor = floor - reachable;
    for (int i = 0; i < creatures.count; ++i) {
        const Mover& m = creatures.movers[i];
        if (!isFloorTile(map, tileOfPosition(m.homeX, m.homeY))) check.creaturesOnWalls += 1;
        if (creatures.state[i] == Reviving) check.vesks += 1;
        if (creatures.state[i] == Mirel) check.mirels += 1;
    }
    for (int k = 0; k < creatures.pickupCount; ++k) {
        const int tile = tileOfPosition(creatures.pickupX[k], creatures.pickupY[k]);
        if (!isFloorTile(map, tile)) check.pickupsOnWalls += 1;
    }
    check.pickups = creatures.pickupCount;
    return check;
}

// The mirel and pickup counts play no part in the verdict, but at least one vesk is needed.
bool isPlayable(const StageCheck& check) {
    return check.startIsFloor && check.unreachableFloor == 0 && check.wallsWithoutImage == 0 &&
           check.creaturesOnWalls == 0 && check.pickupsOnWalls == 0 && check.vesks > 0;
}

void loadStage(int stageIndex, StageMap& map, Creatures& creatures) {
    map.initialise();
    map.loadMap(stageIndex);
    creatures.construct();
    creatures.loadStage(stageIndex);
}

}  // namespace autoplay
