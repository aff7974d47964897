// vesk_mirel_autoplay: the autoplayer plays the real game on the headless
// backend, reading data/ in the working directory.
//
//   vesk_mirel_autoplay                 the whole game, from the Title to the
//                                       ending and back to the Title
//   vesk_mirel_autoplay --stage N       stage N (1..8) from its start
//   vesk_mirel_autoplay --check         checks the eight shipped stages
//   --screenshots FOLDER                saves each stage's first Play frame
//   --slip SEED                         a sloppier player: about one frame in
//                                       16 its choice is dropped (SEED > 0)
//   --record DIR                        saves each game played as a replay
//                                       in DIR ("autoplay-N-RESULT.replay")
//   --quit-after N                      ends the run after N Play frames, as
//                                       a player quitting mid-stage
//   vesk_mirel_autoplay --games N       N whole games in one process, in turn
//                                       lost standing still, won, and won
//                                       slipping (--slip SEED, or the game's
//                                       number); after each a line with its
//                                       number, outcome, and the peak and
//                                       current RSS
//
// Exit status 0 when the stage was cleared (or the whole game reached the
// ending and the Title after it, or every stage is playable, or every game
// of --games got back to the Title), 1 otherwise, 2 for a wrong command line
// (a --record folder that does not exist among its faults) or when the
// working directory holds no data/.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "features/stage_check/stage_files.h"
#include "tools/autoplay/headless_play.h"
#include "tools/autoplay/report_print.h"
#include "tools/autoplay/soak.h"
#include "tools/autoplay/stage_data.h"
#include "tools/common/command_line.h"
#include "tools/common/data_check.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    long stage = 0;  // 0: the whole game
    long games = 0;  // 0: one game, reported stage by stage
    bool check = false;
    std::string screenshots;
    uint32_t slipSeed = 0;
    autoplay::RunExtras extras;
    bool valid = true;
};

Options readOptions(int argc, char** argv) {
    const CommandLine line(
        argc, argv, {"--stage", "--screenshots", "--slip", "--games", "--record", "--quit-after"},
        {"--check"});
    Options options;
    options.valid = line.ok();
    if (line.has("--stage")) {
        options.valid = options.valid && parseWholeNumber(line.value("--stage"), 1,
                                                          autoplay::StageCount, options.stage);
    }
    if (line.has("--screenshots")) {
        options.screenshots = fs::absolute(line.value("--screenshots")).string();
    }
    long seed = 0;
    if (line.has("--slip")) {
        options.valid =
            options.valid && parseWholeNumber(line.value("--slip"), 0, UINT32_MAX, seed);
    }
    options.slipSeed = static_cast<uint32_t>(seed);
    if (line.has("--games")) {
        options.valid = options.valid && !line.has("--stage") && !line.has("--check") &&
                        parseWholeNumber(line.value("--games"), 1, 1000000, options.games);
    }
    options.check = line.has("--check");
    if (line.has("--record")) {
        options.extras.recordFolder = fs::absolute(line.value("--record")).string();
    }
    if (line.has("--quit-after")) {
        options.valid = options.valid && parseWholeNumber(line.value("--quit-after"), 1, 1000000,
                                                          options.extras.quitAfterFrames);
    }
    return options;
}

int checkShippedStages() {
    bool allPlayable = true;
    for (int stage = 1; stage <= autoplay::StageCount; ++stage) {
        const fs::path maze = autoplay::mazeFileName(stage);
        const fs::path creatures = autoplay::creatureFileName(stage);
        StageReport report;
        checkStageAt((fs::path("data") / maze).string(), (fs::path("data") / creatures).string(),
                     report);
        autoplay::printCheck(stdout, stage, report, maze.string(), creatures.string());
        allPlayable = allPlayable && !isBroken(report);
    }
    return allPlayable ? 0 : 1;
}

int playWholeGame(const Options& options) {
    const autoplay::RunReport report =
        autoplay::playHeadless(autoplay::RunLength::WholeGame, 1, options.screenshots,
                               options.slipSeed, false, options.extras);
    autoplay::printReport(stdout, report);
    return report.reachedEnding && report.backAtTitle ? 0 : 1;
}

// Plays in a copy of data/ that starts with the stage, removed afterwards.
int playOneStage(int stage, const Options& options) {
    const fs::path root = autoplay::makeTemporaryStageRoot(stage);
    if (root.empty()) {
        std::fprintf(stderr, "cannot copy data/ for stage %d\n", stage);
        return 1;
    }
    const fs::path home = fs::current_path();
    fs::current_path(root);
    const autoplay::RunReport report =
        autoplay::playHeadless(autoplay::RunLength::OneStage, stage, options.screenshots,
                               options.slipSeed, false, options.extras);
    fs::current_path(home);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    autoplay::printReport(stdout, report);
    return report.stages[0].cleared ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    if (!options.valid) {
        std::fprintf(stderr,
                     "usage: vesk_mirel_autoplay [--stage N | --check | --games N] "
                     "[--screenshots FOLDER] [--slip SEED] [--record DIR] [--quit-after N]\n");
        return 2;
    }
    if (!options.extras.recordFolder.empty() && !fs::is_directory(options.extras.recordFolder)) {
        // Every game played would be lost: say so before playing any.
        std::fprintf(stderr, "vesk_mirel_autoplay: --record: '%s' is not a folder\n",
                     options.extras.recordFolder.c_str());
        return 2;
    }
    if (!gameDataHere("vesk_mirel_autoplay")) return 2;
    if (options.check) return checkShippedStages();
    if (options.games != 0) {
        return autoplay::playGames(stdout, options.games, options.slipSeed, options.extras) == 0
                   ? 0
                   : 1;
    }
    if (options.stage != 0) return playOneStage(static_cast<int>(options.stage), options);
    return playWholeGame(options);
}
