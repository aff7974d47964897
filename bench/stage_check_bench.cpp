// The stage checker's verdict times, stage by stage on the shipped stages:
// BM_ProveByAutoplayer/N plays stage N with the autoplayer and writes its
// solution (the first check of a new stage); BM_ProveBySolution/N replays
// that solution (every later check); BM_SearchShipped/N and
// BM_SearchFixture/N give the verdict by the bounded search alone, the
// autoplayer off, on a shipped stage and on the fixture pack's stages 4
// (neither clears it) and 5 (only the search does); BM_FindFaults checks the text of one stage's
// two files. All play in the build's data folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "features/stage_check/stage_files.h"
#include "tools/stage_check/stage_verdict.h"

namespace {

namespace fs = std::filesystem;

stage_check::StageEntry shippedStage(int stage, const fs::path& solutions) {
    const std::string label = "0" + std::to_string(stage);
    const fs::path data = fs::path(VESK_BENCH_BUILD_ROOT) / "data";
    return {label, data / ("stage" + label + ".txt"), data / ("estage" + label + ".txt"),
            solutions / ("stage" + label + ".vmr")};
}

fs::path solutionFolder() { return fs::temp_directory_path() / "vesk-stage-check-bench"; }

stage_check::StageEntry fixtureStage(int stage) {
    const std::string label = "0" + std::to_string(stage);
    const fs::path pack = VESK_FIXTURE_PACK;
    return {label, pack / ("stage" + label + ".txt"), pack / ("estage" + label + ".txt"),
            solutionFolder() / ("fixture" + label + ".vmr")};
}

// The search's verdict, its solution written afresh each time.
void searchVerdict(benchmark::State& state, const stage_check::StageEntry& stage) {
    fs::current_path(VESK_BENCH_BUILD_ROOT);
    stage_check::VerdictOptions searchAlone;
    searchAlone.autoplayer = false;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(stage.solution);
        state.ResumeTiming();
        const stage_check::StageVerdict verdict = stage_check::judgeStage(stage, searchAlone);
        state.SetLabel(verdict.line.substr(0, verdict.line.find(',')));
    }
}

void BM_ProveByAutoplayer(benchmark::State& state) {
    fs::current_path(VESK_BENCH_BUILD_ROOT);
    const stage_check::StageEntry stage =
        shippedStage(static_cast<int>(state.range(0)), solutionFolder());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(stage.solution);
        state.ResumeTiming();
        const stage_check::StageVerdict verdict = stage_check::judgeStage(stage);
        if (!verdict.proven) state.SkipWithError(verdict.line.c_str());
    }
}
BENCHMARK(BM_ProveByAutoplayer)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

void BM_ProveBySolution(benchmark::State& state) {
    fs::current_path(VESK_BENCH_BUILD_ROOT);
    const stage_check::StageEntry stage =
        shippedStage(static_cast<int>(state.range(0)), solutionFolder());
    if (!fs::exists(stage.solution)) stage_check::judgeStage(stage);
    for (auto _ : state) {
        const stage_check::StageVerdict verdict = stage_check::judgeStage(stage);
        if (!verdict.proven) state.SkipWithError(verdict.line.c_str());
    }
}
BENCHMARK(BM_ProveBySolution)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

void BM_SearchShipped(benchmark::State& state) {
    searchVerdict(state, shippedStage(static_cast<int>(state.range(0)), solutionFolder()));
}
BENCHMARK(BM_SearchShipped)->DenseRange(1, 8)->Iterations(1)->Unit(benchmark::kMillisecond);

// Stage 4, which the search does not clear (it plays until every run has
// missed or run out of time), and stage 5, which only the search clears.
void BM_SearchFixture(benchmark::State& state) {
    searchVerdict(state, fixtureStage(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SearchFixture)->DenseRange(4, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FindFaults(benchmark::State& state) {
    const stage_check::StageEntry stage = shippedStage(3, solutionFolder());
    for (auto _ : state) {
        StageReport report;
        checkStageAt(stage.maze.string(), stage.creatures.string(), report);
        benchmark::DoNotOptimize(report.faultCount);
    }
}
BENCHMARK(BM_FindFaults)->Unit(benchmark::kMicrosecond);

}  // namespace
