// The autoplayer's way of playing, as a careful player would:
//   1. work out, for every tile, how soon a fused hunter could be there;
//   2. list the tiles the player can head for from where it stands (it turns
//      only on the grid, so between two tiles it can only go on or go back);
//   3. from each of them, find the tiles it can walk through ahead of every
//      hunter, and how soon;
//   4. head for the best goal among them: a flash pickup when a hunter is
//      close or hunters hold every vesk left, else the nearest vesk that can
//      be caught or the home where the next one comes back soonest; with no
//      goal in reach, for the widest room the hunters cannot reach first.
// It sees only what the screen shows a player (and what a player counts:
// how long a vesk has been away, how long a stun has lasted).
#include "tools/autoplay/autoplay_policy.h"

#include <cstdint>

#include "platform/platform.h"

namespace autoplay {
namespace {

constexpr int Tiles = MapTiles * MapTiles;
constexpr int Never = 1 << 28;
constexpr int64_t NeverScore = int64_t{Never} * Never;
constexpr int StepFrames = TileSize / PlayerSpeed;  // frames to walk one tile
constexpr int SafetyMargin = 10;                    // frames the player keeps ahead of a hunter
constexpr int WaitingMargin = 24;  // and more while it waits for a vesk to come out
constexpr int PickupDetour = 48;   // what walking over an unwanted pickup costs
constexpr int HunterNear = 40;     // a hunter this close makes a flash worth taking

// The game ends each of its waits in the frame in which the counter passes
// its limit, so "frames until" counts to one past the game's limits.
constexpr int FusedAtTimer = FusingFrames + 1;
constexpr int RevivedAtTimer = RevivalFrames + 1;
constexpr int StunOverAtCounter = StunFrames + 1;
constexpr int BurstOverAtCounter = FullStrength + 1;

struct Step {
    int dc;
    int dr;
    int pad;
};
constexpr Step Steps[4] = {
    {-1, 0, platform::PadLeft},
    {1, 0, platform::PadRight},
    {0, -1, platform::PadUp},
    {0, 1, platform::PadDown},
};

int tileAt(int c, int r) { return c * MapTiles + r; }
int columnOf(int tile) { return tile / MapTiles; }
int rowOf(int tile) { return tile % MapTiles; }

bool isFloor(const StageMap& map, int c, int r) {
    return c >= 0 && c < MapTiles && r >= 0 && r < MapTiles && map.tiles[tileAt(c, r)] == 0;
}

// Rounds a sprite's top-left pixel to the tile it mostly covers.
int tileUnder(int32_t x, int32_t y) {
    const int c = (x + TileSize / 2) / TileSize;
    const int r = (y + TileSize / 2) / TileSize;
    return tileAt(c < 0 ? 0 : (c > MapTiles - 1 ? MapTiles - 1 : c),
                  r < 0 ? 0 : (r > MapTiles - 1 ? MapTiles - 1 : r));
}

int distance(int a, int b) { return a > b ? a - b : b - a; }

// ---- A small queue of (time, tile), earliest first ------------------------

struct TimedTile {
    int time;
    int tile;
};

struct TimeQueue {
    TimedTile items[Tiles * 8];
    int size = 0;

    void push(int time, int tile) {
        if (size == Tiles * 8) return;  // cannot happen: each tile is pushed at most 4 times
        int i = size++;
        while (i > 0 && items[(i - 1) / 2].time > time) {
            items[i] = items[(i - 1) / 2];
            i = (i - 1) / 2;
        }
        items[i] = {time, tile};
    }

    TimedTile pop() {
        const TimedTile first = items[0];
        const TimedTile last = items[--size];
        int i = 0;
        for (;;) {
            int child = 2 * i + 1;
            if (child >= size) break;
            if (child + 1 < size && items[child + 1].time < items[child].time) child += 1;
            if (items[child].time >= last.time) break;
            items[i] = items[child];
            i = child;
        }
        items[i] = last;
        return first;
    }
};

// ---- 1. How soon a hunter could be on each tile ---------------------------

// Frames until the creatures move again after a flash (0 while idle).
int framesHeldStill(const Creatures& creatures) {
    if (creatures.flashState == FlashBurst) {
        return (BurstOverAtCounter - creatures.flashCounter + BurstStep - 1) / BurstStep +
               StunOverAtCounter;
    }
    if (creatures.flashState == FlashStun) return StunOverAtCounter - creatures.flashCounter;
    return 0;
}

// Seeds the tiles a threat covers with the time it could be aligned there,
// and queues them for spreading when `spread` is given.
void seedThreat(const Creatures& creatures, int i, int from, TimeQueue* spread, int threat[]) {
    const Mover& m = creatures.movers[i];
    const int c0 = m.x < 0 ? -1 : m.x / TileSize;
    const int r0 = m.y < 0 ? -1 : m.y / TileSize;
    for (int c = c0; c <= c0 + 1; ++c) {
        for (int r = r0; r <= r0 + 1; ++r) {
            if (c < 0 || c >= MapTiles || r < 0 || r >= MapTiles) continue;
            const int away = distance(m.x, c * TileSize) + distance(m.y, r * TileSize);
            if (away >= TileSize) continue;
            const int time = from + away / PlayerSpeed;
            if (time < threat[tileAt(c, r)]) {
                threat[tileAt(c, r)] = time;
                if (spread != nullptr) spread->push(time, tileAt(c, r));
            }
        }
    }
}

// A hunter that cannot move (frozen by the burst, or fusing pair that a stun
// will split) is a threat on its own tiles only. Counting every hunter that
// way (huntersMove false) is the map for a dash.
void mapThreats(const Creatures& creatures, const StageMap& map, bool huntersMove, int threat[]) {
    for (int t = 0; t < Tiles; ++t) threat[t] = Never;
    int still[Tiles];
    for (int t = 0; t < Tiles; ++t) still[t] = Never;
    TimeQueue queue;
    const int held = framesHeldStill(creatures);
    for (int i = 0; i < creatures.count; ++i) {
        int fusedIn = 0;
        if (creatures.state[i] == Fusing) {
            fusedIn = FusedAtTimer - creatures.timer[i];
            if (fusedIn < 0) fusedIn = 0;
        } else if (creatures.state[i] != Fused) {
            continue;
        }
        const bool splitByFlash = creatures.flashState != FlashIdle && fusedIn < held;
        if (splitByFlash || !huntersMove) {
            seedThreat(creatures, i, fusedIn, nullptr, still);
        } else {
            seedThreat(creatures, i, fusedIn > held ? fusedIn : held, &queue, threat);
        }
    }
    while (queue.size > 0) {
        const TimedTile here = queue.pop();
        if (here.time > threat[here.tile]) continue;
        for (const Step& s : Steps) {
            const int c = columnOf(here.tile) + s.dc;
            const int r = rowOf(here.tile) + s.dr;
            if (!isFloor(map, c, r)) continue;
            const int time = here.time + StepFrames;
            if (time < threat[tileAt(c, r)]) {
                threat[tileAt(c, r)] = time;
                queue.push(time, tileAt(c, r));
            }
        }
    }
    for (int t = 0; t < Tiles; ++t) {
        if (still[t] < threat[t]) threat[t] = still[t];
    }
}

// ---- 2. Where the player can head for -------------------------------------

struct Option {
    int tile;
    int cost;  // frames to be aligned on it; 0 for staying where it is
    int pad;   // the bits that take the player there
};

int padOpposite(const Mover& m) {
    if (m.vx > 0) return platform::PadLeft;
    if (m.vx < 0) return platform::PadRight;
    if (m.vy > 0) return platform::PadUp;
    if (m.vy < 0) return platform::PadDown;
    return 0;
}

int padAlong(const Mover& m) {
    if (m.vx > 0) return platform::PadRight;
    if (m.vx < 0) return platform::PadLeft;
    if (m.vy > 0) return platform::PadDown;
    if (m.vy < 0) return platform::PadUp;
    return 0;
}

// On the grid: the free neighbours, and last staying (stepping back and forth).
// Between two tiles: the one ahead and the one behind.
int listOptions(const Mover& m, const StageMap& map, Option options[5]) {
    int count = 0;
    const int offX = m.x % TileSize;
    const int offY = m.y % TileSize;
    if (offX == 0 && offY == 0) {
        const int c = m.x / TileSize;
        const int r = m.y / TileSize;
        for (const Step& s : Steps) {
            if (isFloor(map, c + s.dc, r + s.dr)) {
                options[count++] = {tileAt(c + s.dc, r + s.dr), StepFrames, s.pad};
            }
        }
        options[count++] = {tileAt(c, r), 0, padOpposite(m)};
    } else if (offX != 0) {
        const int c = m.x / TileSize;
        const int r = (m.y + TileSize / 2) / TileSize;
        options[count++] = {tileAt(c, r), offX / PlayerSpeed, platform::PadLeft};
        options[count++] = {tileAt(c + 1, r), (TileSize - offX) / PlayerSpeed, platform::PadRight};
    } else {
        const int c = m.x / TileSize;
        const int r = m.y / TileSize;
        options[count++] = {tileAt(c, r), offY / PlayerSpeed, platform::PadUp};
        options[count++] = {tileAt(c, r + 1), (TileSize - offY) / PlayerSpeed, platform::PadDown};
    }
    return count;
}

// ---- 3. The tiles reachable ahead of every hunter -------------------------

bool safeAt(int arrival, const int threat[], int tile) {
    return arrival + SafetyMargin <= threat[tile];
}

// Earliest arrival on every tile reached from the option without meeting a
// hunter (Never elsewhere); returns how many tiles that is.
int searchSafeTiles(const StageMap& map, const int threat[], const int detour[], const Option& o,
                    int arrival[]) {
    for (int t = 0; t < Tiles; ++t) arrival[t] = Never;
    if (!safeAt(o.cost, threat, o.tile)) return 0;
    TimeQueue queue;
    arrival[o.tile] = o.cost;
    queue.push(o.cost, o.tile);
    int reached = 0;
    while (queue.size > 0) {
        const TimedTile here = queue.pop();
        if (here.time > arrival[here.tile]) continue;
        reached += 1;
        for (const Step& s : Steps) {
            const int c = columnOf(here.tile) + s.dc;
            const int r = rowOf(here.tile) + s.dr;
            if (!isFloor(map, c, r)) continue;
            const int next = tileAt(c, r);
            const int time = here.time + StepFrames;
            if (!safeAt(time, threat, next)) continue;
            if (time + detour[next] < arrival[next]) {
                arrival[next] = time + detour[next];
                queue.push(arrival[next], next);
            }
        }
    }
    return reached;
}

// ---- 4. Goals -------------------------------------------------------------

struct Goals {
    int ready[Tiles];  // frame from which a goal tile is worth being on; Never for no goal
    int count;

    Goals() : count(0) {
        for (int t = 0; t < Tiles; ++t) ready[t] = Never;
    }
    void add(int tile, int from) {
        if (from < ready[tile]) ready[tile] = from;
        count += 1;
    }
};

bool isHunter(const Creatures& creatures, int i) {
    return creatures.state[i] == Fused || creatures.state[i] == Fusing;
}

int countHunters(const Creatures& creatures) {
    int hunters = 0;
    for (int i = 0; i < creatures.count; ++i) hunters += isHunter(creatures, i) ? 1 : 0;
    return hunters;
}

void addPickups(const Creatures& creatures, Goals& goals) {
    if (creatures.flashState != FlashIdle) return;
    for (int k = 0; k < creatures.pickupCount; ++k) {
        if (creatures.present[k] == 1) {
            goals.add(tileUnder(creatures.pickupX[k], creatures.pickupY[k]), 0);
        }
    }
}

// Vesks on the field now, and the homes where vesks come back soon.
void addVesks(const Creatures& creatures, Goals& goals) {
    for (int i = 0; i < creatures.count; ++i) {
        const Mover& m = creatures.movers[i];
        if (creatures.state[i] == Vesk || creatures.state[i] == FaintedVesk) {
            goals.add(tileUnder(m.x, m.y), 0);
        } else if (creatures.state[i] == Reviving) {
            goals.add(tileUnder(m.x, m.y), RevivedAtTimer - creatures.timer[i]);
        }
    }
}

// Walking over a pickup while no flash is wanted wastes it.
void priceDetours(const Creatures& creatures, bool flashWanted, int detour[]) {
    for (int t = 0; t < Tiles; ++t) detour[t] = 0;
    if (flashWanted || creatures.flashState != FlashIdle) return;
    for (int k = 0; k < creatures.pickupCount; ++k) {
        if (creatures.present[k] == 1) {
            detour[tileUnder(creatures.pickupX[k], creatures.pickupY[k])] = PickupDetour;
        }
    }
}

struct Plan {
    int pad;
    bool found;
};

// The option that is on a goal soonest (waiting there for a vesk to come back
// counts), then the one that gets there first; going on beats turning on ties.
// Staying only counts for a goal on the spot.
Plan headForGoals(const Mover& m, const StageMap& map, const int threat[], const int detour[],
                  const Option options[], int optionCount, const Goals& goals) {
    Plan best{0, false};
    if (goals.count == 0) return best;
    int64_t bestScore = NeverScore;
    int arrival[Tiles];
    for (int o = 0; o < optionCount; ++o) {
        searchSafeTiles(map, threat, detour, options[o], arrival);
        const bool staying = options[o].cost == 0;
        int64_t score = NeverScore;
        for (int t = 0; t < Tiles; ++t) {
            if (goals.ready[t] == Never || arrival[t] == Never) continue;
            if (staying && t != options[o].tile) continue;
            const int64_t at = arrival[t] > goals.ready[t] ? arrival[t] : goals.ready[t];
            if (at > arrival[t] && at + WaitingMargin > threat[t]) continue;
            if (at * Never + arrival[t] < score) score = at * Never + arrival[t];
        }
        const bool better = score < bestScore || (score == bestScore && score < NeverScore &&
                                                  options[o].pad == padAlong(m));
        if (better) {
            bestScore = score;
            best = {options[o].pad, true};
        }
    }
    return best;
}

// With no goal in reach: the option that keeps the most tiles ahead of the
// hunters, or failing that the one the hunters reach last.
int keepAway(const StageMap& map, const int threat[], const int detour[], const Option options[],
             int optionCount) {
    int bestPad = options[0].pad;
    int bestRoom = -1;
    int bestSlack = -Never;
    int arrival[Tiles];
    for (int o = 0; o < optionCount; ++o) {
        const int room = searchSafeTiles(map, threat, detour, options[o], arrival);
        const int slack = threat[options[o].tile] - options[o].cost;
        if (room > bestRoom || (room == bestRoom && slack > bestSlack)) {
            bestRoom = room;
            bestSlack = slack;
            bestPad = options[o].pad;
        }
    }
    return bestPad;
}

}  // namespace

int choosePad(const Player& player, const Creatures& creatures, const StageMap& map) {
    const Mover& m = player.mover;
    int threat[Tiles];
    mapThreats(creatures, map, true, threat);
    Option options[5];
    const int optionCount = listOptions(m, map, options);

    const int hunters = countHunters(creatures);
    Goals pickups;
    addPickups(creatures, pickups);
    Goals vesks;
    addVesks(creatures, vesks);

    const bool hunterNear = threat[tileUnder(m.x, m.y)] < HunterNear;
    const bool hunted = hunters > 0 && pickups.count > 0;
    const bool stalled = hunted && vesks.count == 0;  // hunters hold every vesk left
    const bool flashWanted = stalled || (hunted && hunterNear);

    int detour[Tiles];
    priceDetours(creatures, flashWanted, detour);
    if (flashWanted) {
        const Plan plan = headForGoals(m, map, threat, detour, options, optionCount, pickups);
        if (plan.found) return plan.pad;
    }
    const Plan plan = headForGoals(m, map, threat, detour, options, optionCount, vesks);
    if (plan.found) return plan.pad;
    if (hunters > 0) {
        const Plan flash = headForGoals(m, map, threat, detour, options, optionCount, pickups);
        if (flash.found) return flash.pad;
    }
    // Hunters hold every vesk left and no pickup can be reached ahead of
    // them: waiting only lets the time run out, so dash for a pickup past
    // them.
    if (stalled) {
        int nearHunters[Tiles];
        mapThreats(creatures, map, false, nearHunters);
        const Plan dash = headForGoals(m, map, nearHunters, detour, options, optionCount, pickups);
        if (dash.found) return dash.pad;
    }
    return keepAway(map, threat, detour, options, optionCount);
}

}  // namespace autoplay
