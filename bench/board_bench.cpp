// Verifying a whole game as the board does, beside the bare verifier, in one
// run: BM_VerifyBare plays the won game of tests/replays/ with verifyReplay
// in this process (as `vesk_mirel_trace --verify`); BM_VerifyBoardPath sends
// the same bytes through the board's path: the first look
// (screenSubmission: name, parse, rules, stages, content hash) and a
// verifier child under its limits, kept from one game to the next as the
// board's pool keeps it (VerifierWorker: the request written, the replay
// read again and played, its line read back; the child started once and
// again after its 200th game). Real time, one at
// a time; processor time of this process in the CPU column and of the
// verifier children in child_cpu_ms: games per second per core is 1000 / the
// sum in ms.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "board/stage_folder.h"
#include "board/submission.h"
#include "board/verifier.h"
#include "tools/trace/replay_verify.h"

namespace {

// Processor time of the ended children so far, in ms.
double childrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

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
    const double childrenBefore = childrenCpuMs();
    {
        // The children's processor time is counted once they have ended.
        VerifierWorker worker(setup);
        for (auto _ : state) {
            const Screening screening =
                screenSubmission("Bench", bytes, stages, [](const std::string&) { return false; });
            const WorkerVerdict verdict = worker.verify(Verification{VerifyTask::Game, ".", bytes});
            if (screening.status != 0 || verdict.kind != VerdictKind::Ok) {
                state.SkipWithError(verdict.line.c_str());
            }
        }
    }
    // The children's processor time, which the CPU column leaves out.
    state.counters["child_cpu_ms"] =
        benchmark::Counter(childrenCpuMs() - childrenBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VerifyBoardPath)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
