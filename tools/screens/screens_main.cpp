// vesk_mirel_screens: plays the real game on the headless backend and saves
// a screenshot of every phase into a folder, reading data/ in the working
// directory (ending with 2 when there is none).
//
//   vesk_mirel_screens FOLDER
//
// Two runs: the autoplayer plays the whole game (title, intro, play with its
// flashes, fusions and revivals, clear, ending, end of game); then a player
// who never moves loses every life (miss, and the end of game with no lives).
#include <cstdio>
#include <filesystem>

#include "app/whole_game.h"
#include "game/flow/hook_chain.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/autoplay/autoplayer.h"
#include "tools/common/command_line.h"
#include "tools/common/data_check.h"
#include "tools/screens/screen_moments.h"

namespace {

struct Run {
    autoplay::Autoplayer autoplayer;
    screens::Moments moments;
    bool idle;  // the player never moves
};

int pad(void* context) {
    Run& run = *static_cast<Run*>(context);
    if (run.moments.phase == Phase::Title) {
        if (run.moments.framesInPhase < 30) return 0;  // let the title be seen
        if (run.moments.playFrames > 0) {
            headless::closeWindow();  // back at the Title after a whole game
            return 0;
        }
        return platform::PadStart;
    }
    if (run.idle) return 0;
    return autoplay::padFor(run.autoplayer);
}

void flip(void* context) { screens::noteFlip(static_cast<Run*>(context)->moments); }

void phaseBegins(void* context, Phase phase) {
    screens::notePhase(static_cast<Run*>(context)->moments, phase);
}

void playFrameShown(void* context, const PlayFrameView& view) {
    screens::notePlayFrame(static_cast<Run*>(context)->moments, view);
}

void playOnce(Run& run) {
    headless::reset();
    headless::setPadSource(pad, &run);
    headless::setFlipHook(flip, &run);
    // The run goes on until the pad source closes the window on the Title.
    HookChain chain{autoplay::hooksFor(run.autoplayer),
                    {&run, phaseBegins, playFrameShown, nullptr}};
    const GameHooks hooks = chainedHooks(chain);
    runWholeGame(WindowModeWindowed, &hooks);
    headless::setFlipHook(nullptr, nullptr);
    headless::setPadSource(nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line(argc, argv, {}, {}, 1);
    if (!line.ok() || line.plain().size() != 1) {
        std::fprintf(stderr, "usage: vesk_mirel_screens FOLDER\n");
        return 2;
    }
    if (!gameDataHere("vesk_mirel_screens")) return 2;
    const std::string folder = std::filesystem::absolute(line.plain()[0]).string();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);

    Run whole{autoplay::makeAutoplayer(autoplay::RunLength::WholeGame, 1), {folder}, false};
    playOnce(whole);

    const std::string lost = folder + "/lost";
    std::filesystem::create_directories(lost, ignored);
    Run idle{autoplay::makeAutoplayer(autoplay::RunLength::WholeGame, 1), {lost}, true};
    playOnce(idle);
    return 0;
}
