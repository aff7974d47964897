#include "tools/autoplay/headless_play.h"

#include "platform/headless.h"

namespace autoplay {
namespace {

struct HeadlessRun {
    Autoplayer autoplayer;
    GameHooks gameHooks;
    std::string screenshotFolder;
};

int padSource(void* context) {
    HeadlessRun& run = *static_cast<HeadlessRun*>(context);
    const int bits = padFor(run.autoplayer);
    if (run.autoplayer.report.backAtTitle) {
        headless::closeWindow();  // the quit check of this Title frame ends the run
    }
    return bits;
}

void notePhase(void* context, Phase phase) {
    HeadlessRun& run = *static_cast<HeadlessRun*>(context);
    run.gameHooks.phaseBegins(&run.autoplayer, phase);
}

// The back buffer still holds the frame just shown.
void notePlayFrame(void* context, const PlayFrameView& view) {
    HeadlessRun& run = *static_cast<HeadlessRun*>(context);
    run.gameHooks.playFrameShown(&run.autoplayer, view);
    const StageRecord* record = currentRecord(run.autoplayer);
    if (!run.screenshotFolder.empty() && record != nullptr && record->frames == 1) {
        const std::string path =
            run.screenshotFolder + "/stage" + std::to_string(record->stage) + ".png";
        headless::saveScreenshot(path.c_str());
    }
}

bool wantsMore(void* context) {
    HeadlessRun& run = *static_cast<HeadlessRun*>(context);
    return run.gameHooks.carryOn(&run.autoplayer);
}

}  // namespace

RunReport playHeadless(RunLength length, int firstStage, const std::string& screenshotFolder,
                       uint32_t slipSeed, bool standsStill) {
    HeadlessRun run{makeAutoplayer(length, firstStage, slipSeed), {}, screenshotFolder};
    run.autoplayer.standsStill = standsStill;
    run.gameHooks = hooksFor(run.autoplayer);
    headless::reset();
    headless::setPadSource(padSource, &run);
    const GameHooks hooks{&run, notePhase, notePlayFrame, wantsMore};
    runGame(WindowModeWindowed, &hooks);
    headless::setPadSource(nullptr, nullptr);
    return run.autoplayer.report;
}

}  // namespace autoplay
