// One Play frame as the game runs it, on the headless backend: a pillar maze,
// 20 creatures walking, 20 pickups, the flash overlay, the player and the
// panel. Every iteration starts from the same saved state, so each one
// measures the same frame. Three kinds of frame:
// - walking: no flash, everything drawn plainly;
// - first burst frame: drawn plainly up to the yellow overlay;
// - later burst frame: the previous frame's overlay left the blend additive,
//   so the field, the creatures, the player and the panel are all added.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/creatures/creatures.h"
#include "game/map/stage_map.h"
#include "game/panel/side_panel.h"
#include "game/player.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"

namespace {

// A strip of `cells` pictures of width x height: a round body of its own
// colour inside the colour key (keyed), or a flat box (opaque).
void writeStrip(const std::string& path, int cells, int width, int height, bool keyed) {
    std::vector<uint8_t> rgb(static_cast<size_t>(cells) * width * height * 3);
    const int stride = cells * width;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < stride; ++x) {
            const int cell = x / width;
            const int dx = 2 * (x % width) - width + 1;
            const int dy = 2 * y - height + 1;
            const bool body = !keyed || dx * dx + dy * dy < width * height * 3 / 4;
            uint8_t* p = &rgb[(static_cast<size_t>(y) * stride + x) * 3];
            p[0] = body ? static_cast<uint8_t>(40 + 25 * cell) : 255;
            p[1] = body ? static_cast<uint8_t>(200 - 15 * cell) : 0;
            p[2] = body ? static_cast<uint8_t>(60 + (x + y) % 64) : 255;
        }
    }
    test_support::writePng(path, stride, height, rgb);
}

// Walls on every tile whose column and row are both odd; creatures on even
// tiles over the left half, pickups over the right half.
void writeStage() {
    std::string maze;
    std::string creatures;
    int vesks = 0;
    int mirels = 0;
    int pickups = 0;
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 15; ++column) {
            const bool wall = column % 2 == 1 && row % 2 == 1;
            maze += wall ? "1 " : "0 ";
            int entry = 0;
            if (!wall && (column + row) % 2 == 0 && row > 0) {
                if (column < 7 && vesks + mirels < 20) entry = (vesks + mirels) % 2 == 0 ? 1 : 2;
                if (column >= 8 && pickups < 20) entry = 3;
            }
            vesks += entry == 1;
            mirels += entry == 2;
            pickups += entry == 3;
            creatures += std::to_string(entry) + ' ';
        }
        maze += '\n';
        creatures += '\n';
    }
    test_support::writeText("data/stage01.txt", maze);
    test_support::writeText("data/estage01.txt", creatures);
}

void writeData() {
    for (const char* sheet : {"data/vesk.png", "data/mirel.png", "data/veskmirel.png",
                              "data/gattai.png", "data/player.png"})
        writeStrip(sheet, 8, 32, 32, true);
    writeStrip("data/kizetsu.png", 2, 32, 32, true);
    writeStrip("data/hukkatsu.png", 3, 32, 32, true);
    writeStrip("data/flash.png", 1, 32, 32, true);
    writeStrip("data/block.png", 12, 32, 32, false);
    writeStrip("data/side.png", 1, 160, 480, false);
    writeStrip("data/number.png", 10, 8, 8, false);
    writeStrip("data/veskicon.png", 1, 16, 16, false);
    writeStage();
}

enum class Frame { Walking, FirstBurst, LaterBurst };

// The game's four objects in the state the measured frame starts from.
struct PlayScene {
    StageMap map{};
    Creatures creatures{};
    SidePanel panel{};
    Player player{};
};

class PlayFrame {
public:
    PlayFrame() {
        headless::reset();
        platform::setTransparentColour(255, 0, 255);
        writeData();
        PlayScene& s = saved;
        s.map.initialise();
        s.map.loadMap(0);
        s.creatures.construct();
        s.creatures.loadStage(0);
        s.panel.construct();
        s.panel.stage = 1;
        s.panel.toAppear = s.creatures.toAppear;
        s.player.loadImages();
        s.player.reset();
        // Every vesk already out and walking, the player just taking a pickup.
        for (int i = 0; i < s.creatures.count; ++i) {
            if (s.creatures.state[i] == Reviving) {
                s.creatures.state[i] = Vesk;
                s.creatures.timer[i] = 181;
            }
        }
        s.creatures.flashState = FlashBurst;
        s.creatures.flashCounter = 128;
        s.creatures.present[0] = 0;
    }

    int creatureCount() const { return saved.creatures.count; }
    int pickupCount() const { return saved.creatures.pickupCount; }

    void restore(Frame kind) {
        scene = saved;
        if (kind == Frame::Walking) scene.creatures.flashState = FlashIdle;
        if (kind == Frame::LaterBurst)
            platform::setBlend(platform::BlendAdd, 128);
        else
            platform::setBlend(platform::BlendNone, 0);
    }

    // Steps 2 to 9: walls, the player's move, the creatures, contacts, score.
    void logic() {
        Player& player = scene.player;
        Creatures& creatures = scene.creatures;
        player.walls = scene.map.wallProbe(player.mover);
        player.inputStep(platform::readPad());
        for (int i = 0; i < creatures.count; ++i)
            creatures.wallFlags[i] = scene.map.wallProbe(creatures.movers[i]);
        creatures.steer(player.mover);
        creatures.lifeCycle();
        if (creatures.testContacts(player.mover) == ContactCatch) scene.panel.score += 100;
        scene.panel.toAppear = creatures.toAppear;
    }

    // Step 10: the field, the creatures with the flash, the player, the panel.
    void drawing() {
        scene.map.drawMap();
        scene.creatures.drawCreatures();
        scene.player.walkAnimationStep();
        scene.panel.drawPanel();
    }

    // Step 11.
    void stageTime() {
        scene.panel.tick += 1;
        if (scene.panel.tick > 60) {
            scene.panel.tick = 0;
            scene.panel.time -= 1;
        }
    }

    const PlayScene& current() const { return scene; }

private:
    test_support::TempDir folder;
    PlayScene saved;
    PlayScene scene;
};

PlayFrame& playFrame() {
    static PlayFrame frame;
    return frame;
}

void describe(benchmark::State& state) {
    state.counters["creatures"] = playFrame().creatureCount();
    state.counters["pickups"] = playFrame().pickupCount();
}

// Logic and drawing together: everything a Play frame does before the flip.
void BM_PlayFrame(benchmark::State& state) {
    PlayFrame& frame = playFrame();
    const auto kind = static_cast<Frame>(state.range(0));
    for (auto _ : state) {
        frame.restore(kind);
        platform::milliseconds();
        platform::clearScreen();
        frame.logic();
        frame.drawing();
        frame.stageTime();
        benchmark::DoNotOptimize(headless::framebuffer());
    }
    describe(state);
}
BENCHMARK(BM_PlayFrame)
    ->ArgName("frame")
    ->Arg(static_cast<int>(Frame::Walking))
    ->Arg(static_cast<int>(Frame::FirstBurst))
    ->Arg(static_cast<int>(Frame::LaterBurst))
    ->Unit(benchmark::kMicrosecond);

// The same frame's logic alone.
void BM_PlayFrameLogic(benchmark::State& state) {
    PlayFrame& frame = playFrame();
    for (auto _ : state) {
        frame.restore(Frame::FirstBurst);
        frame.logic();
        frame.stageTime();
        benchmark::DoNotOptimize(&frame.current());
    }
    describe(state);
}
BENCHMARK(BM_PlayFrameLogic)->Unit(benchmark::kMicrosecond);

// The drawing alone, to see where the time goes.
void BM_PlayFrameDrawing(benchmark::State& state) {
    PlayFrame& frame = playFrame();
    const auto kind = static_cast<Frame>(state.range(0));
    for (auto _ : state) {
        frame.restore(kind);
        platform::clearScreen();
        frame.drawing();
        benchmark::DoNotOptimize(headless::framebuffer());
    }
    describe(state);
}
BENCHMARK(BM_PlayFrameDrawing)
    ->ArgName("frame")
    ->Arg(static_cast<int>(Frame::Walking))
    ->Arg(static_cast<int>(Frame::FirstBurst))
    ->Arg(static_cast<int>(Frame::LaterBurst))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
