/*
 * Runs one whole game on the headless backend, with a single HeadlessRun shared by the pad source
 * and the hooks. The pad source supplies each frame's bits, from the given list or the autoplayer;
 * the hooks then count the frame, feed the recorder and decide whether to go on. A replay is saved
 * either at the End of game or, for a run that quit, after runWholeGame returns.
 */
#include "tools/autoplay/headless_play.h"

#include <cstdio>

#include "app/whole_game.h"
#include "features/replay/replay_recorder.h"
#include "game/flow/hook_chain.h"
#include "platform/headless.h"
#include "platform/player_files.h"

namespace autoplay {
namespace {

struct HeadlessRun {
    Autoplayer autoplayer;
    std::string screenshotFolder;
    RunExtras extras;
    ReplayRecorder recorder;
    // Play frames finished so far, which is also the index of the next entry in the given pads.
    long frames = 0;
};

// Shared by every run in the process, so that later games in the same folder get new numbers; a
// failed write still uses one up.
int recordedGames = 0;

void saveReplay(const HeadlessRun& run) {
    const Replay& replay = run.recorder.replay;
    const std::string path = run.extras.recordFolder + "/" +
                             recordedReplayName(++recordedGames, resultName(replay.end.result));
    if (!platform::writeWholeFile(path, replayText(replay))) {
        std::fprintf(stderr, "cannot write the replay '%s'\n", path.c_str());
    }
}

// The bits of the Play frame about to be played, from the given pads.
int givenPad(const HeadlessRun& run) {
    const std::vector<int>& pads = *run.extras.pads;
    const size_t frame = static_cast<size_t>(run.frames);
    return frame < pads.size() ? pads[frame] : 0;
}

int padSource(void* context) {
    HeadlessRun& run = *static_cast<HeadlessRun*>(context);
    // Given pads replace the choice in Play only; the Title still needs padFor to press start.
    const bool given = run.extras.pads != nullptr && run.autoplayer.phase == Phase::Play;
    const int bits = given ? givenPad(run) : padFor(run.autoplayer);
    if (run.autoplayer.report.backAtTitle) {
        headless::closeWindow();  // the quit check of this Title frame ends the run
    }
    return bits;
}

void notePhase(void* context, Phase phase) {
    HeadlessRun& run = *static_cast<HeadlessRun*>(context);
    recordPhase(run.recorder, phase);
    if (phase == Phase::EndOfGame && run.recorder.finished && !run.extras.recordFolder.empty()) {
        saveReplay(run);
    }
}

// The back buffer still holds the frame just shown.
void notePlayFrame(void* context, const PlayFrameView& view) {
    HeadlessRun& run = *static_cast<HeadlessRun*>(context);
    recordPlayFrame(run.recorder, view);
    run.frames += 1;
    const StageRecord* record = currentRecord(run.autoplayer);
    // The autoplayer's hook has to count this frame first, hence 1 and not 0. Frames of lost lives
    // stay in the count, so a retry doesn't save the picture again.
    if (!run.screenshotFolder.empty() && record != nullptr && record->frames == 1) {
        const std::string path =
            run.screenshotFolder + "/stage" + std::to_string(record->stage) + ".png";
        headless::saveScreenshot(path.c_str());
    }
}

bool wantsMore(void* context) {
    HeadlessRun& run = *static_cast<HeadlessRun*>(context);
    if (run.extras.quitAfterFrames != 0 && run.frames >= run.extras.quitAfterFrames) {
        recordStop(run.recorder);
        return false;
    }
    return true;
}

}  // namespace

std::string recordedReplayName(int number, const char* result) {
    return "autoplay-" + std::to_string(number) + "-" + result + ".replay";
}

RunReport playHeadless(RunLength length, int firstStage, const std::string& screenshotFolder,
                       uint32_t slipSeed, bool standsStill, const RunExtras& extras) {
    HeadlessRun run{makeAutoplayer(length, firstStage, slipSeed), screenshotFolder, extras,
                    ReplayRecorder{}, 0};
    run.autoplayer.standsStill = standsStill;
    headless::reset();
    headless::setPadSource(padSource, &run);
    // The autoplayer's hooks go first: notePlayFrame here reads the record they update.
    HookChain chain{hooksFor(run.autoplayer), {&run, notePhase, notePlayFrame, wantsMore}};
    const GameHooks hooks = chainedHooks(chain);
    runWholeGame(WindowModeWindowed, &hooks);
    // The pad source points at the local `run`, so it is removed before returning.
    headless::setPadSource(nullptr, nullptr);
    const bool finishedInPlay = run.recorder.finished;
    // A game finished in play was already saved by notePhase; only a quit one is saved below.
    const bool quit = !finishedInPlay && finishQuit(run.recorder);
    if (!extras.recordFolder.empty() && quit) saveReplay(run);
    if (extras.recorded != nullptr && (finishedInPlay || quit))
        *extras.recorded = run.recorder.replay;
    return run.autoplayer.report;
}

}  // namespace autoplay
