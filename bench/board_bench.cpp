// Verifying a whole game as the board does, beside the bare verifier, in one
// run: BM_VerifyBare plays the won game of tests/replays/ with verifyReplay
// in this process (as `vesk_mirel_trace --verify`); BM_VerifyBoardPath sends
// the same bytes through the board's path: the first look
// (screenSubmission: name, parse, rules, stages, content hash) and a
// verifier child of its own under its limits (verifyInChild: fork, exec,
// the replay read again and played, its line read back). Real time, one at
// a time: games per second per core is 1000 / the time in ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "board/stage_folder.h"
#include "board/submission.h"
#include "board/verifier.h"
#include "tools/trace/replay_verify.h"

namespace {

std::string wonGame() {
    std::ifstream file(VESK_BENCH_REPLAY, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void BM_VerifyBare(benchmark::State& state) {
    std::filesystem::current_path(VESK_BENCH_BUILD_ROOT);
    Replay replay;
    ReplayError error;
    if (!readReplay(wonGame(), replay, error)) return state.SkipWithError("no replay");
    for (auto _ : state) {
        const Verdict verdict = verifyReplay(replay);
        if (verdict.status != 0) state.SkipWithError(verdict.line.c_str());
    }
}
BENCHMARK(BM_VerifyBare)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VerifyBoardPath(benchmark::State& state) {
    std::string error;
    const StageFolder folder = makeStageFolder(VESK_BENCH_BUILD_ROOT "/data", error);
    if (!folder.made()) return state.SkipWithError(error.c_str());
    // The verifier is the board program itself, started as its worker.
    const VerifierSetup setup{VESK_BENCH_BOARD_PROGRAM, folder.path, VerifyLimits{}};
    const ShippedStages stages = installedStages();
    const std::string bytes = wonGame();
    for (auto _ : state) {
        const Screening screening = screenSubmission("Bench", bytes, stages);
        const WorkerVerdict verdict = verifyInChild(setup, bytes);
        if (screening.status != 0 || verdict.kind != VerdictKind::Ok) {
            state.SkipWithError(verdict.line.c_str());
        }
    }
}
BENCHMARK(BM_VerifyBoardPath)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
