/*
 * Replays a recorded game headlessly and reports whether it comes out the same. The pad source and
 * the three hooks share one Verification through their context pointer: pad bits go in by frame
 * count, and each Play frame is fed to a fresh recorder whose checks are compared with the file's
 * as they appear. A differing check hash ends the run early. Otherwise the recorder's end is
 * compared field by field, so even a game that passed its checks can still fail there.
 */
#include "tools/trace/replay_verify.h"

#include "app/whole_game.h"
#include "features/replay/replay_recorder.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

struct Verification {
    // A reference, so the caller's replay has to outlive the run.
    const Replay& expected;
    ReplayRecorder recorder;
    Phase phase = Phase::Title;
    // Play frames finished so far, which is also the index of the next frame's pad bits.
    long frames = 0;
    bool stopped = false;
    std::string desync;
    int stagesCleared = 0;
};

int replayPad(void* context) {
    Verification& run = *static_cast<Verification*>(context);
    // Start is pressed for as long as the Title lasts; the replay's pads hold bits for Play frames
    // only.
    if (run.phase == Phase::Title) return platform::PadStart;
    const size_t frame = static_cast<size_t>(run.frames);
    // A game that outlasts its recorded pads reads 0 instead of running off the end.
    return frame < run.expected.pads.size() ? run.expected.pads[frame] : 0;
}

void appendDifference(std::string& text, int& shown, const char* name, const std::string& expected,
                      const std::string& computed) {
    // At most three differences are listed, so callers put the most telling fields first.
    if (expected == computed || shown == 3) return;
    text += std::string(shown == 0 ? "; differs: " : ", ") + name + " expected " + expected +
            " computed " + computed;
    ++shown;
}

std::string desyncLine(long frame, uint64_t expected, uint64_t computed) {
    return "DESYNC at frame " + std::to_string(frame) + ": expected hash " + hashText(expected) +
           ", computed " + hashText(computed);
}

std::string checkDesync(const ReplayCheck& expected, const ReplayCheck& computed) {
    std::string line = desyncLine(computed.frame, expected.hash, computed.hash);
    int shown = 0;
    for (int i = 0; i < StateSummaryFields; ++i) {
        appendDifference(line, shown, StateSummaryNames[i],
                         std::to_string(summaryField(expected.summary, i)),
                         std::to_string(summaryField(computed.summary, i)));
    }
    // The summary covers only part of what can differ: hashes may disagree while its fields match,
    // and the line then says so.
    return shown == 0 ? line + "; the fields shown agree, the difference lies deeper" : line;
}

std::string endDesync(const ReplayEnd& expected, const ReplayEnd& computed) {
    // With 900 frames expected and 850 computed, the line names frame 850, the last one both games
    // reached.
    std::string line =
        desyncLine(std::min(expected.frames, computed.frames), expected.hash, computed.hash);
    int shown = 0;
    appendDifference(line, shown, "frames", std::to_string(expected.frames),
                     std::to_string(computed.frames));
    appendDifference(line, shown, "result", resultName(expected.result),
                     resultName(computed.result));
    appendDifference(line, shown, "score", std::to_string(expected.score),
                     std::to_string(computed.score));
    appendDifference(line, shown, "stage", std::to_string(expected.stage),
                     std::to_string(computed.stage));
    appendDifference(line, shown, "lives", std::to_string(expected.lives),
                     std::to_string(computed.lives));
    return line;
}

void notePhase(void* context, Phase phase) {
    Verification& run = *static_cast<Verification*>(context);
    // replayPad reads this to stop pressing Start once the Title is left.
    run.phase = phase;
    recordPhase(run.recorder, phase);
    if (phase == Phase::StageClear) run.stagesCleared += 1;
    if (phase == Phase::EndOfGame) run.stopped = true;
}

// Each check is compared as soon as it is made: a desync stops the run there.
void noteFrame(void* context, const PlayFrameView& view) {
    Verification& run = *static_cast<Verification*>(context);
    // The recorder doesn't make a check on every frame, so a grown list is the sign of a new one.
    // The old size is the new check's index: with 4 checks before, it is compared with
    // expected.checks[4].
    const size_t checksBefore = run.recorder.replay.checks.size();
    recordPlayFrame(run.recorder, view);
    run.frames += 1;
    if (run.recorder.replay.checks.size() == checksBefore) return;
    const ReplayCheck& computed = run.recorder.replay.checks.back();
    // A check past the end of the file's list has no partner and is passed over; the comparison of
    // the ends decides then.
    if (checksBefore < run.expected.checks.size()) {
        const ReplayCheck& expected = run.expected.checks[checksBefore];
        if (expected.hash != computed.hash) {
            run.desync = checkDesync(expected, computed);
            run.stopped = true;
        }
    }
}

// A quit replay stops at its last frame; any other plays to the End of game,
// or one frame past the replay's end, where the end lines tell them apart.
bool carryOnVerifying(void* context) {
    Verification& run = *static_cast<Verification*>(context);
    if (run.stopped) return false;
    const long last = run.expected.end.frames;
    // With last = 600, a quit replay stops after frame 600. Any other may play frame 601, so a
    // game that failed to end in time shows 601 frames against 600.
    const bool more =
        run.expected.end.result == ReplayResult::Quit ? run.frames < last : run.frames <= last;
    if (!more) recordStop(run.recorder);
    return more;
}

}  // namespace

Verdict verifyReplay(const Replay& expected) {
    Verification run{expected, ReplayRecorder{}, Phase::Title, 0, false, std::string()};
    headless::reset();
    headless::setDrawingSkipped(true);
    // The pad source and the hooks keep a pointer to the local run, so the source is cleared again
    // before this function returns.
    headless::setPadSource(&replayPad, &run);
    const GameHooks hooks{&run, &notePhase, &noteFrame, &carryOnVerifying};
    runWholeGame(WindowModeWindowed, &hooks, expected.startHighScore);
    headless::setPadSource(nullptr, nullptr);
    // A failed check comes first: the run was cut short there, so its end would not be worth
    // comparing.
    if (!run.desync.empty()) return Verdict{1, run.desync, run.stagesCleared};
    // A game that didn't reach its own end is closed as a quit one; when that fails, there is no
    // frame to compare.
    if (!run.recorder.finished && !finishQuit(run.recorder)) {
        return Verdict{1, "DESYNC at frame 0: the game played no Play frame", 0};
    }
    const ReplayEnd& computed = run.recorder.replay.end;
    const ReplayEnd& wanted = expected.end;
    const bool same = computed.frames == wanted.frames && computed.result == wanted.result &&
                      computed.hash == wanted.hash && computed.score == wanted.score &&
                      computed.stage == wanted.stage && computed.lives == wanted.lives;
    if (!same) return Verdict{1, endDesync(wanted, computed), run.stagesCleared};
    return Verdict{0, "OK " + endLine(expected.end), run.stagesCleared};
}
