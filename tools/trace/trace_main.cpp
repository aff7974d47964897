// vesk_mirel_trace [--root DIR] [--frames N] [--input FILE]
// vesk_mirel_trace [--root DIR] --replay FILE [--verify] [--pack DIR]
//
// Runs the game's own flow on the headless backend, as fast as the machine
// allows, and prints the game state after every Play frame as one JSON line.
// The Title starts a game at once; the other phases run as in the game, as
// long as their sounds play on the virtual clock. The run stops after N Play
// frames or when the End of game begins.
//
// --replay plays a replay file's pad bits as --input would, up to its last
// frame (a quit game) or to the End of game. With --verify it prints no trace
// but one line: "OK" and the replay's end line when the game plays out the
// same (0); "DESYNC at frame N" with the expected and computed hash and the
// first fields that differ (1); "MALFORMED" with the line and what is wrong
// (2); "MISMATCH" saying whether the rules or which stage files differ from
// the installed ones (3). Without --verify those last two end the run with
// the same statuses and their line on standard error. A stage pack's replay
// plays the pack in --pack DIR, or the one of its name in the player's
// packs/ folder; a pack that is missing or has other stages is a MISMATCH.
//
// Exit status: 0 for a run that ended normally; 2 with a one-line message on
// standard error for a bad argument, an unreadable --root or input, or a bad
// pad value; 2 with a few lines saying where it looked and how to make the
// data when the folder it plays in (the working directory or --root) holds
// no data/; 1 if the game could not start.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/whole_game.h"
#include "features/replay/replay_match.h"
#include "game/flow/game_flow.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/common/data_check.h"
#include "tools/trace/pad_input.h"
#include "tools/trace/replay_verify.h"
#include "tools/trace/trace_lines.h"
#include "tools/trace/trace_options.h"

namespace {

struct Trace {
    long frameLimit;
    PadInput input;
    bool lockstep;
    Phase phase = Phase::Title;
    bool stopped = false;
    long frames = 0;  // Play frames so far, over the whole run
};

void printLine(const Trace& trace, const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    if (trace.lockstep) {
        std::fflush(stdout);
    }
}

// The Title starts the game at once; Play frames read the input.
int readTracePad(void* context) {
    Trace& trace = *static_cast<Trace*>(context);
    return trace.phase == Phase::Title ? platform::PadStart : nextPadBits(trace.input);
}

void notePhase(void* context, Phase phase) {
    Trace& trace = *static_cast<Trace*>(context);
    trace.phase = phase;
    switch (phase) {
    case Phase::StageClear:
        printLine(trace, frameEventLine("clear", trace.frames));
        break;
    case Phase::Miss:
        printLine(trace, frameEventLine("miss", trace.frames));
        break;
    case Phase::Ending:
        printLine(trace, eventLine("ending"));
        break;
    case Phase::EndOfGame:
        printLine(trace, eventLine("gameover"));
        trace.stopped = true;
        break;
    case Phase::Title:
    case Phase::StageIntro:
    case Phase::Play:
    case Phase::Settings:  // only opened by the S key, which no tool presses
    case Phase::Records:   // between games, never in a traced one
    case Phase::Editor:    // a trace plays pad bits alone: the editor's key is never held
    case Phase::Quit:
        break;
    }
}

void printPlayFrame(void* context, const PlayFrameView& view) {
    Trace& trace = *static_cast<Trace*>(context);
    trace.frames += 1;
    if (!trace.input.failed) {
        printLine(trace, frameLine(trace.frames, view));
    }
}

bool carryOnTracing(void* context) {
    Trace& trace = *static_cast<Trace*>(context);
    if (trace.stopped || trace.input.failed) {
        return false;
    }
    if (trace.frames >= trace.frameLimit) {
        printLine(trace, frameEventLine("end", trace.frames));
        return false;
    }
    return true;
}

int fail(const std::string& message, int status = 2) {
    std::fflush(stdout);
    std::fprintf(stderr, "vesk_mirel_trace: %s\n", message.c_str());
    return status;
}

// A replay's problem: its verdict line for --verify, a message otherwise.
int refuse(const TraceOptions& options, const char* verdict, const std::string& message,
           int status) {
    if (!options.verify) return fail(message, status);
    std::printf("%s %s\n", verdict, message.c_str());
    return status;
}

// The replay's pad bits become the input; the run stops at its last frame
// when it was quit, otherwise at the End of game.
void followReplay(const Replay& replay, const TraceOptions& options, Trace& trace) {
    trace.input.values.assign(replay.pads.begin(), replay.pads.end());
    if (!options.framesGiven) {
        trace.frameLimit = replay.end.result == ReplayResult::Quit ? replay.end.frames
                           : replay.pack.empty()                   ? MaxReplayFrames + 1
                                                                   : MaxPackReplayFrames + 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    TraceOptions options;
    std::string error;
    if (!parseTraceOptions(argc, argv, options, error)) {
        return fail(error);
    }
    Trace trace{options.frames, PadInput{}, options.input == "-"};
    if (!openPadInput(options.input, trace.input)) {
        return fail(trace.input.error);
    }
    Replay replay;
    if (!options.replay.empty() && !loadReplayFile(options.replay, replay, error)) {
        return refuse(options, "MALFORMED", error, 2);
    }
    std::error_code pathError;
    const std::string pack =
        options.pack.empty() ? "" : std::filesystem::absolute(options.pack, pathError).string();
    if (!options.root.empty() && chdir(options.root.c_str()) != 0) {
        return fail("cannot enter --root '" + options.root + "'");
    }
    if (!gameDataHere("vesk_mirel_trace")) return 2;
    if (!options.replay.empty()) {
        const std::string mismatch = replayMismatch(replay, pack);
        if (!mismatch.empty()) return refuse(options, "MISMATCH", mismatch, 3);
        playReplayStages(replay, pack);
        if (options.verify) {
            const Verdict verdict = verifyReplay(replay);
            std::printf("%s\n", verdict.line.c_str());
            return verdict.status;
        }
        followReplay(replay, options, trace);
    }

    headless::setPadSource(&readTracePad, &trace);
    const GameHooks hooks{&trace, &notePhase, &printPlayFrame, &carryOnTracing};
    const int result = runWholeGame(WindowModeWindowed, &hooks, replay.startHighScore);
    std::fflush(stdout);
    if (trace.input.failed) {
        return fail(trace.input.error);
    }
    return result == 0 ? 0 : 1;
}
