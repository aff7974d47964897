// Verifying a whole game's replay against playing the same game, side by
// side: BM_VerifyWholeGame runs verifyReplay (no picture, no sound) on the
// autoplayer's won game from tests/replays/; BM_AutoplayWholeGame runs the
// autoplayer's whole headless game, drawing and mixing as the tool does.
// Both play in the build's data folder.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "features/replay/replay_match.h"
#include "tools/autoplay/headless_play.h"
#include "tools/trace/replay_verify.h"

namespace {

void enterBuildFolder() { std::filesystem::current_path(VESK_BENCH_BUILD_ROOT); }

void BM_VerifyWholeGame(benchmark::State& state) {
    enterBuildFolder();
    Replay replay;
    std::string message;
    if (!loadReplayFile(VESK_BENCH_REPLAY, replay, message)) {
        state.SkipWithError(message.c_str());
        return;
    }
    for (auto _ : state) {
        const Verdict verdict = verifyReplay(replay);
        if (verdict.status != 0) state.SkipWithError(verdict.line.c_str());
        benchmark::DoNotOptimize(verdict.status);
    }
}
BENCHMARK(BM_VerifyWholeGame)->Unit(benchmark::kMillisecond);

void BM_AutoplayWholeGame(benchmark::State& state) {
    enterBuildFolder();
    for (auto _ : state) {
        const autoplay::RunReport report =
            autoplay::playHeadless(autoplay::RunLength::WholeGame, 1, "");
        benchmark::DoNotOptimize(report.reachedEnding);
    }
}
BENCHMARK(BM_AutoplayWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
