// vesk_mirel_autoplay: the autoplayer plays the real game on the headless
// backend, reading data/ in the working directory.
//
//   vesk_mirel_autoplay                 the whole game, from the Title to the
//                                       ending and back to the Title
//   vesk_mirel_autoplay --stage N       stage N (1..8) from its start
//   vesk_mirel_autoplay --check         checks the eight shipped stages
//   --screenshots FOLDER                saves each stage's first Play frame
//
// Exit status 0 when the stage was cleared (or the whole game reached the
// ending and the Title after it, or every stage is playable), 1 otherwise,
// 2 for a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/autoplay/headless_play.h"
#include "tools/autoplay/report_print.h"
#include "tools/autoplay/stage_data.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    int stage = 0;  // 0: the whole game
    bool check = false;
    std::string screenshots;
    bool valid = true;
};

Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--stage") == 0 && hasValue) {
            options.stage = std::atoi(argv[++i]);
            options.valid = options.valid && options.stage >= 1 && options.stage <= 8;
        } else if (std::strcmp(argv[i], "--screenshots") == 0 && hasValue) {
            options.screenshots = fs::absolute(argv[++i]).string();
        } else if (std::strcmp(argv[i], "--check") == 0) {
            options.check = true;
        } else {
            options.valid = false;
        }
    }
    return options;
}

int checkShippedStages() {
    headless::reset();
    platform::startLibrary();
    bool allPlayable = true;
    for (int index = 0; index < autoplay::StageCount; ++index) {
        StageMap map{};
        Creatures creatures{};
        autoplay::loadStage(index, map, creatures);
        const autoplay::StageCheck check = autoplay::checkStage(map, creatures);
        autoplay::printCheck(stdout, index + 1, check);
        allPlayable = allPlayable && autoplay::isPlayable(check);
    }
    platform::endLibrary();
    return allPlayable ? 0 : 1;
}

int playWholeGame(const std::string& screenshots) {
    const autoplay::RunReport report =
        autoplay::playHeadless(autoplay::RunLength::WholeGame, 1, screenshots);
    autoplay::printReport(stdout, report);
    return report.reachedEnding && report.backAtTitle ? 0 : 1;
}

// Plays in a copy of data/ that starts with the stage, removed afterwards.
int playOneStage(int stage, const std::string& screenshots) {
    const fs::path root = autoplay::makeTemporaryStageRoot(stage);
    if (root.empty()) {
        std::fprintf(stderr, "cannot copy data/ for stage %d\n", stage);
        return 1;
    }
    const fs::path home = fs::current_path();
    fs::current_path(root);
    const autoplay::RunReport report =
        autoplay::playHeadless(autoplay::RunLength::OneStage, stage, screenshots);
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
                     "usage: vesk_mirel_autoplay [--stage N | --check] [--screenshots FOLDER]\n");
        return 2;
    }
    if (options.check) return checkShippedStages();
    if (options.stage != 0) return playOneStage(options.stage, options.screenshots);
    return playWholeGame(options.screenshots);
}
