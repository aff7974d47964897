#include "tools/stage_check/stage_search.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "app/whole_game.h"
#include "game/flow/phases.h"
#include "game/flow/play_frame.h"
#include "game/flow/state_hash.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace stage_check {
namespace {

constexpr int Tiles = MapTiles * MapTiles;
constexpr int Far = 1 << 20;  // no path between two tiles
// Of the runs kept in one frame, at most this many with the player on the
// same tile: the beam spreads over the maze instead of following one way.
constexpr int RunsPerTile = 4;
constexpr int Choices[] = {0, platform::PadLeft, platform::PadRight, platform::PadUp,
                           platform::PadDown};

// The search's run of the game: the phase it is in, the pad bits its next
// Play frame reads, and what the search found.
struct Search {
    long nodeBound = 0;
    int width = 0;
    Phase phase = Phase::Title;
    int pad = 0;
    bool done = false;  // the first Play frame was shown and the search run from it
    SearchResult result;
};

// The states seen, by hash, in a table that never grows (open addressing,
// 0 marks a free slot). Once it is three quarters full nothing more is
// remembered: the search then only cuts fewer repeats.
class SeenStates {
public:
    // True when the state was not seen before.
    bool firstSight(uint64_t hash) {
        const uint64_t key = hash == 0 ? 1 : hash;
        size_t at = static_cast<size_t>(key) & (Slots - 1);
        while (slots_[at] != 0) {
            if (slots_[at] == key) return false;
            at = (at + 1) & (Slots - 1);
        }
        if (used_ < Slots / 4 * 3) {
            slots_[at] = key;
            used_ += 1;
        }
        return true;
    }

private:
    static constexpr size_t Slots = size_t{1} << 22;  // 32 MB
    std::vector<uint64_t> slots_ = std::vector<uint64_t>(Slots, 0);
    size_t used_ = 0;
};

// Steps along the maze's floor between any two tiles (column * 15 + row).
class MazeDistances {
public:
    explicit MazeDistances(const StageMap& map) : steps_(Tiles * Tiles, Far) {
        constexpr int Moves[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        std::vector<int> queue(Tiles);
        for (int from = 0; from < Tiles; ++from) {
            if (map.tiles[from] != 0) continue;
            int* steps = &steps_[static_cast<size_t>(from) * Tiles];
            size_t head = 0;
            size_t tail = 0;
            steps[from] = 0;
            queue[tail++] = from;
            while (head < tail) {
                const int here = queue[head++];
                for (const auto& move : Moves) {
                    const int column = here / MapTiles + move[0];
                    const int row = here % MapTiles + move[1];
                    if (column < 0 || column >= MapTiles || row < 0 || row >= MapTiles) continue;
                    const int next = column * MapTiles + row;
                    if (map.tiles[next] != 0 || steps[next] != Far) continue;
                    steps[next] = steps[here] + 1;
                    queue[tail++] = next;
                }
            }
        }
    }

    int between(int from, int to) const {
        return steps_[static_cast<size_t>(from) * Tiles + static_cast<size_t>(to)];
    }

private:
    std::vector<int> steps_;
};

// The tile a sprite mostly covers, from its top-left pixel.
int tileUnder(const Mover& mover) {
    const int column = std::clamp((mover.x + TileSize / 2) / TileSize, 0, MapTiles - 1);
    const int row = std::clamp((mover.y + TileSize / 2) / TileSize, 0, MapTiles - 1);
    return column * MapTiles + row;
}

// Steps from the player to the nearest vesk that can be caught now; 0 when
// none can.
int distanceToVesk(const PlayState& state, const MazeDistances& distances) {
    const int from = tileUnder(state.player.mover);
    int nearest = Far;
    for (int i = 0; i < state.creatures.count; ++i) {
        const CreatureState s = state.creatures.state[i];
        if (s != Vesk && s != FaintedVesk) continue;
        nearest = std::min(nearest, distances.between(from, tileUnder(state.creatures.movers[i])));
    }
    return nearest == Far ? 0 : nearest;
}

int catchesOf(const PlayState& state) { return StageVesks - state.creatures.toCatch; }

bool atTileCentre(const Mover& mover) { return mover.x % TileSize == 0 && mover.y % TileSize == 0; }

// One decision of a run: `pad` held for a Play frame, then none for
// `frames` - 1 more; `parent` the decision before (-1 for the first).
struct Trail {
    int parent;
    int pad;
    int frames;
};

// A run standing on a tile centre, waiting for its next decision.
struct Node {
    PlayState state;
    int trail;
    int catches;
    int distance;
    uint64_t hash;
};

// Most catches first, then nearest to a vesk; the hash and the trail settle
// ties, so the order never depends on the sort.
bool better(const Node& a, const Node& b) {
    if (a.catches != b.catches) return a.catches > b.catches;
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.hash != b.hash) return a.hash < b.hash;
    return a.trail < b.trail;
}

// Every Play frame's pad bits of the run that ends with `last`: the first
// frame, played standing, then each decision's frames.
std::vector<int> padsOf(const std::vector<Trail>& trails, int last) {
    std::vector<int> reversed;
    for (int at = last; at >= 0; at = trails[static_cast<size_t>(at)].parent) {
        const Trail& trail = trails[static_cast<size_t>(at)];
        reversed.insert(reversed.end(), static_cast<size_t>(trail.frames - 1), 0);
        reversed.push_back(trail.pad);
    }
    reversed.push_back(0);
    return std::vector<int>(reversed.rbegin(), reversed.rend());
}

// Play frames on `run` from a tile centre: `pad` in the first, none after
// it, until the player stands on a tile centre again or play leaves Play.
Phase playToTileCentre(GameRun& run, Search& search, int pad, int& frames) {
    search.pad = pad;
    frames = 0;
    for (;;) {
        const PlayFrameOutcome frame = playFrame(run);
        frames += 1;
        search.pad = 0;
        const Phase next = phaseAfterFrame(frame.moves, run.panel);
        if (next != Phase::Play || atTileCentre(run.player.mover)) return next;
    }
}

void noteCatches(SearchResult& result, int catches, int frame) {
    if (catches > result.catches || (catches == result.catches && frame < result.frame)) {
        result.catches = catches;
        result.frame = frame;
    }
}

// The beam search from the state the first Play frame left.
void searchFrom(Search& search, const PlayState& start) {
    // The objects every searched frame plays on; nothing of the run opens a
    // screen.
    const GameScreens noScreens;
    PlayState scratch = start;
    GameRun run{scratch.map,
                scratch.creatures,
                scratch.panel,
                scratch.player,
                nullptr,
                {},
                0,
                0,
                0,
                0,
                -1,
                false,
                false,
                EscapeRole::Quits,
                noScreens};
    const MazeDistances distances(start.map);
    SeenStates seen;
    std::vector<Trail> trails;
    std::map<int, std::vector<Node>> frontier;  // the runs waiting, by Play frame
    const uint64_t startHash = stateHash(start.player, start.map, start.creatures, start.panel);
    seen.firstSight(startHash);
    frontier[1].push_back(
        Node{start, -1, catchesOf(start), distanceToVesk(start, distances), startHash});
    SearchResult& result = search.result;
    result.catches = catchesOf(start);
    result.frame = 1;
    while (!frontier.empty()) {
        const int frame = frontier.begin()->first;
        std::vector<Node> layer = std::move(frontier.begin()->second);
        frontier.erase(frontier.begin());
        std::sort(layer.begin(), layer.end(), better);
        int onTile[Tiles] = {};
        int kept = 0;
        for (const Node& node : layer) {
            if (kept == search.width) break;
            int& here = onTile[tileUnder(node.state.player.mover)];
            if (here == RunsPerTile) continue;
            here += 1;
            kept += 1;
            if (result.nodes >= search.nodeBound) return;
            result.nodes += 1;
            for (const int pad : Choices) {
                scratch = node.state;
                int frames = 0;
                const Phase next = playToTileCentre(run, search, pad, frames);
                const int catches = catchesOf(scratch);
                noteCatches(result, catches, frame + frames);
                if (next == Phase::Miss) continue;
                trails.push_back(Trail{node.trail, pad, frames});
                const int trail = static_cast<int>(trails.size()) - 1;
                if (next == Phase::StageClear) {
                    result.cleared = true;
                    result.pads = padsOf(trails, trail);
                    return;
                }
                const uint64_t hash =
                    stateHash(scratch.player, scratch.map, scratch.creatures, scratch.panel);
                if (!seen.firstSight(hash)) {
                    trails.pop_back();
                    continue;
                }
                frontier[frame + frames].push_back(
                    Node{scratch, trail, catches, distanceToVesk(scratch, distances), hash});
            }
        }
    }
}

int searchPad(void* context) {
    const Search& search = *static_cast<const Search*>(context);
    return search.phase == Phase::Title ? platform::PadStart : search.pad;
}

void notePhase(void* context, Phase phase) { static_cast<Search*>(context)->phase = phase; }

// The first Play frame, played standing, is where the search starts.
void searchFromFirstFrame(void* context, const PlayFrameView& view) {
    Search& search = *static_cast<Search*>(context);
    if (search.done) return;
    search.done = true;
    const PlayState start{view.player, view.map, view.creatures, view.panel};
    const Phase next = phaseAfterFrame(PlayMoves{view.pad, view.result}, view.panel);
    if (next == Phase::Play) {
        searchFrom(search, start);
    } else if (next == Phase::StageClear) {
        search.result.cleared = true;
        search.result.pads = {0};
    } else {
        search.result.frame = 1;
    }
}

bool untilSearched(void* context) { return !static_cast<Search*>(context)->done; }

}  // namespace

SearchResult searchStage(long nodes, int width) {
    Search search;
    search.nodeBound = nodes;
    search.width = width;
    headless::reset();
    headless::setDrawingSkipped(true);
    headless::setPadSource(searchPad, &search);
    const GameHooks hooks{&search, notePhase, searchFromFirstFrame, untilSearched};
    runWholeGame(WindowModeWindowed, &hooks);
    headless::reset();
    return search.result;
}

}  // namespace stage_check
