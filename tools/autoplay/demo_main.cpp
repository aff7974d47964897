// vesk_mirel_demo: the autoplayer plays in the real window, so a person can
// watch it. It presses the keys a player would: after every Play frame it
// sends the key presses and releases for the next frame's choice through
// the window's own event queue, and keeps Z held so that every Title starts
// the next game, the first one included. Escape or closing the window ends
// the demo.
//
//   vesk_mirel_demo              the whole game, over and over
//   vesk_mirel_demo --stage N    stage N (1..8) first, then the stages after it
#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "game/data_files.h"
#include "game/hook_chain.h"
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
    holdKeys(demo, autoplay::choosePad(view.player, view.creatures, view.map) | platform::PadStart);
}

void notePhase(void* context, Phase phase) {
    Demo& demo = *static_cast<Demo*>(context);
    if (phase == Phase::EndOfGame) {
        autoplay::printReport(stdout, demo.autoplayer.report);
        demo.autoplayer =
            autoplay::makeAutoplayer(autoplay::RunLength::WholeGame, demo.autoplayer.firstStage);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line(argc, argv, {"--stage"});
    long stageNumber = 1;
    if (!line.ok() ||
        !parseWholeNumber(line.value("--stage", "1"), 1, autoplay::StageCount, stageNumber)) {
        std::fprintf(stderr, "usage: vesk_mirel_demo [--stage N]\n");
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
    Demo demo{autoplay::makeAutoplayer(autoplay::RunLength::WholeGame, stage), 0};
    HookChain chain{autoplay::hooksFor(demo.autoplayer),
                    {&demo, notePhase, notePlayFrame, nullptr}};
    const GameHooks hooks = chainedHooks(chain);
    // Z held from the start: the first Title handles the press with its
    // first messages and starts the game.
    SDL_Init(SDL_INIT_EVENTS);
    sendKey(platform::sdl::mainKeyFor(platform::PadStart), true);
    demo.keysDown = platform::PadStart;
    const int result = runGame(WindowModeWindowed, &hooks);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    autoplay::printReport(stdout, demo.autoplayer.report);
    if (!root.empty()) {
        fs::current_path(home);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    return result == 0 ? 0 : 1;
}
