// vesk_mirel_demo: the autoplayer plays in the real window, so a person can
// watch it. It presses the keys a player would: after every Play frame it
// sends the key presses and releases for the next frame's choice through
// the window's own event queue, and keeps Z held so that every Title starts
// the next game, the first one included. Escape or closing the window ends
// the demo.
//
//   vesk_mirel_demo              the whole game, over and over
//   vesk_mirel_demo --stage N    stage N (1..8) first, then the stages after it
//   vesk_mirel_demo --play-rate S  ends after S seconds spent in Play and
//                                prints how many Play frames were shown in
//                                them, and how many a second (bench/)
#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "app/whole_game.h"
#include "game/data_files.h"
#include "game/flow/hook_chain.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "platform/sdl/key_table.h"
#include "tools/autoplay/autoplay_policy.h"
#include "tools/autoplay/autoplayer.h"
#include "tools/autoplay/report_print.h"
#include "tools/autoplay/stage_data.h"
#include "tools/common/command_line.h"

namespace {

namespace fs = std::filesystem;

constexpr int PadBits[] = {platform::PadDown, platform::PadLeft, platform::PadRight,
                           platform::PadUp, platform::PadStart};

struct Demo {
    autoplay::Autoplayer autoplayer;
    int keysDown;
    // The Play frames' rate: the time from one Play frame's end to the
    // next's, summed while play goes on (not across the other phases).
    Uint64 rateTicks;  // 0: not measured
    Uint64 lastFrameAt;
    Uint64 ticksInPlay;
    long framesInPlay;
};

void sendKey(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    SDL_PushEvent(&event);
}

// Presses and releases keys until the held ones give `bits`, and lets the
// window handle them at once, so the next frame reads them.
void holdKeys(Demo& demo, int bits) {
    for (const int bit : PadBits) {
        const bool want = (bits & bit) != 0;
        if (want != ((demo.keysDown & bit) != 0)) sendKey(platform::sdl::mainKeyFor(bit), want);
    }
    demo.keysDown = bits;
    platform::processMessages();
}

void notePlayFrame(void* context, const PlayFrameView& view) {
    Demo& demo = *static_cast<Demo*>(context);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (demo.lastFrameAt != 0) {
        demo.ticksInPlay += now - demo.lastFrameAt;
        demo.framesInPlay += 1;
    }
    demo.lastFrameAt = now;
    holdKeys(demo, autoplay::choosePad(view.player, view.creatures, view.map) | platform::PadStart);
}

void notePhase(void* context, Phase phase) {
    Demo& demo = *static_cast<Demo*>(context);
    if (phase != Phase::Play) demo.lastFrameAt = 0;
    if (phase == Phase::EndOfGame) {
        autoplay::printReport(stdout, demo.autoplayer.report);
        demo.autoplayer =
            autoplay::makeAutoplayer(autoplay::RunLength::WholeGame, demo.autoplayer.firstStage);
    }
}

bool measuring(void* context) {
    const Demo& demo = *static_cast<Demo*>(context);
    return demo.rateTicks == 0 || demo.ticksInPlay < demo.rateTicks;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line(argc, argv, {"--stage", "--play-rate"});
    long stageNumber = 1;
    long rateSeconds = 0;
    if (!line.ok() ||
        !parseWholeNumber(line.value("--stage", "1"), 1, autoplay::StageCount, stageNumber) ||
        !parseWholeNumber(line.value("--play-rate", "0"), 0, 3600, rateSeconds)) {
        std::fprintf(stderr, "usage: vesk_mirel_demo [--stage N] [--play-rate SECONDS]\n");
        return 2;
    }
    // It plays from wherever it is started, as the game does.
    if (!platform::enterDataFolder("vesk_mirel_demo", data_files::TitlePicture)) return 2;
    const int stage = static_cast<int>(stageNumber);
    const fs::path home = fs::current_path();
    fs::path root;
    if (stage != 1) {
        root = autoplay::makeTemporaryStageRoot(stage);
        if (root.empty()) {
            std::fprintf(stderr, "cannot copy data/ for stage %d\n", stage);
            return 1;
        }
        fs::current_path(root);
    }
    Demo demo{autoplay::makeAutoplayer(autoplay::RunLength::WholeGame, stage),
              0,
              static_cast<Uint64>(rateSeconds) * SDL_GetPerformanceFrequency(),
              0,
              0,
              0};
    HookChain chain{autoplay::hooksFor(demo.autoplayer),
                    {&demo, notePhase, notePlayFrame, measuring}};
    const GameHooks hooks = chainedHooks(chain);
    // Z held from the start: the first Title handles the press with its
    // first messages and starts the game.
    SDL_Init(SDL_INIT_EVENTS);
    sendKey(platform::sdl::mainKeyFor(platform::PadStart), true);
    demo.keysDown = platform::PadStart;
    const int result = runWholeGame(WindowModeWindowed, &hooks);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    if (demo.rateTicks != 0) {
        const double seconds = static_cast<double>(demo.ticksInPlay) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        std::printf("play frames: %ld in %.2f s: %.2f a second\n", demo.framesInPlay, seconds,
                    seconds > 0 ? static_cast<double>(demo.framesInPlay) / seconds : 0.0);
    }
    autoplay::printReport(stdout, demo.autoplayer.report);
    if (!root.empty()) {
        fs::current_path(home);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    return result == 0 ? 0 : 1;
}
