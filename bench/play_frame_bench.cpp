// One Play frame as the game runs it, on the headless backend: a pillar maze,
// 20 creatures walking, 20 pickups, the flash overlay, the player and the
// panel. Every iteration starts from the same saved state, so each one
// measures the same frame. Three kinds of frame:
// - walking: no flash, everything drawn plainly;
// - first burst frame: drawn plainly up to the yellow overlay;
// - later burst frame: the previous frame's overlay left the blend additive,
//   so the field, the creatures, the player and the panel are all added.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/data_files.h"
#include "game/flow/play_frame.h"
#include "platform/common/png_io.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

using namespace data_files;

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
    platform::common::writePng(path.c_str(), stride, height, rgb.data());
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
    std::ofstream(StageFiles[0]) << maze;
    std::ofstream(CreatureFiles[0]) << creatures;
}

void writeStrip(const SheetFile& sheet, bool keyed) {
    writeStrip(sheet.name, sheet.cells, sheet.cellWidth, sheet.cellHeight, keyed);
}

// Into the bench's own folder, which becomes the working directory.
void writeData() {
    std::filesystem::create_directories(std::filesystem::path(VESK_BENCH_FOLDER) / "data");
    std::filesystem::current_path(VESK_BENCH_FOLDER);
    for (const SheetFile& sheet :
         {VeskSheet, MirelSheet, FusedSheet, FusingSheet, PlayerSheet, FaintSheet, ReviveSheet})
        writeStrip(sheet, true);
    writeStrip(PickupPicture, 1, 32, 32, true);
    writeStrip(BlockSheet, false);
    writeStrip(SidePicture, 1, 160, 480, false);
    writeStrip(DigitSheet, false);
    writeStrip(IconPicture, 1, 16, 16, false);
    writeStage();
}

enum class Frame { Walking, FirstBurst, LaterBurst };

// The game's four objects in the state the measured frame starts from, and
// the run the Play frame's functions take them in.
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

    GameRun& restore(Frame kind) {
        scene = saved;
        if (kind == Frame::Walking) scene.creatures.flashState = FlashIdle;
        if (kind == Frame::LaterBurst)
            platform::setBlend(platform::BlendAdd, 128);
        else
            platform::setBlend(platform::BlendNone, 0);
        return run;
    }

    const PlayScene& current() const { return scene; }

private:
    PlayScene saved;
    PlayScene scene;
    GameScreens noScreens;
    GameRun run{scene.map,   scene.creatures,
                scene.panel, scene.player,
                nullptr,     {-1, -1, -1},
                -1,          0,
                -1,          0,
                -1,          false,
                true,        EscapeRole::Quits,
                noScreens};
};

PlayFrame& playFrameScene() {
    static PlayFrame frame;
    return frame;
}

void describe(benchmark::State& state) {
    state.counters["creatures"] = playFrameScene().creatureCount();
    state.counters["pickups"] = playFrameScene().pickupCount();
}

// The whole frame as the game runs it, the flip, the pacing and the quit
// check included (the headless backend's flip only counts the frame).
void BM_PlayFrame(benchmark::State& state) {
    PlayFrame& frame = playFrameScene();
    const auto kind = static_cast<Frame>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(playFrame(frame.restore(kind)));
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

// The same frame's logic alone: steps 2 to 9 and the stage time.
void BM_PlayFrameLogic(benchmark::State& state) {
    PlayFrame& frame = playFrameScene();
    for (auto _ : state) {
        GameRun& run = frame.restore(Frame::FirstBurst);
        benchmark::DoNotOptimize(playFrameLogic(run));
        advanceStageTime(run.panel);
        benchmark::DoNotOptimize(&frame.current());
    }
    describe(state);
}
BENCHMARK(BM_PlayFrameLogic)->Unit(benchmark::kMicrosecond);

// The drawing alone, to see where the time goes.
void BM_PlayFrameDrawing(benchmark::State& state) {
    PlayFrame& frame = playFrameScene();
    const auto kind = static_cast<Frame>(state.range(0));
    for (auto _ : state) {
        GameRun& run = frame.restore(kind);
        platform::clearScreen();
        drawPlayFrame(run);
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
