// vesk_stage_check: what is wrong with a pack's stages, and whether each
// sound one can be cleared. Reads the game's data/ in the working directory
// to play the stages.
//
//   vesk_stage_check PACK        a pack folder (or the game's data/ folder)
//   vesk_stage_check FILE...     stageNN.txt or estageNN.txt files
//   --search-nodes N             the search's bound in tile centres (default
//                                400000, about 20 s of one core)
//   --no-autoplayer              the search alone tries each stage
//
// Every fault is printed with its place; then a verdict per stage, and the
// last line sums up: "PACK 'name': 8/8 proven" or "PACK 'name': 6/8 proven,
// broken: 03, unproven: 07" ("FILES: ..." for single files).
// Exit status 0 when every stage is proven, 1 when one is broken (or the
// pack cannot be read), 3 when none is broken and one is unproven, 2 for a
// wrong command line or no data/ here.
#include <cstdio>
#include <string>

#include "features/stage_check/stage_files.h"
#include "tools/common/command_line.h"
#include "tools/common/data_check.h"
#include "tools/stage_check/stage_list.h"
#include "tools/stage_check/stage_verdict.h"

namespace {

using stage_check::StageEntry;
using stage_check::StageList;

constexpr const char* Usage =
    "usage: vesk_stage_check [--search-nodes N] [--no-autoplayer] PACK | FILE...\n";

struct Tally {
    int proven = 0;
    std::string broken;
    std::string unproven;
};

void addLabel(std::string& labels, const std::string& label) {
    labels += (labels.empty() ? "" : " ") + label;
}

// The faults or the verdict of one stage, each line starting "stage NN: ".
void checkOne(const StageEntry& stage, const stage_check::VerdictOptions& options, Tally& tally) {
    StageReport report;
    checkStageAt(stage.maze.string(), stage.creatures.string(), report);
    const std::string prefix = "stage " + stage.label + ": ";
    if (isBroken(report)) {
        const std::string faults =
            describeFaults(report, stage.maze.string(), stage.creatures.string());
        for (size_t at = 0; at < faults.size();) {
            const size_t end = faults.find('\n', at);
            std::printf("%s%s\n", prefix.c_str(), faults.substr(at, end - at).c_str());
            at = end + 1;
        }
        std::printf("%sbroken\n", prefix.c_str());
        addLabel(tally.broken, stage.label);
        return;
    }
    const stage_check::StageVerdict verdict = stage_check::judgeStage(stage, options);
    std::printf("%s%s\n", prefix.c_str(), verdict.line.c_str());
    if (verdict.proven) {
        tally.proven += 1;
    } else {
        addLabel(tally.unproven, stage.label);
    }
}

std::string title(const StageList& list) {
    return list.isPack ? "PACK '" + list.name + "'" : std::string("FILES");
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line(argc, argv, {"--search-nodes"}, {"--no-autoplayer"}, 1000);
    stage_check::VerdictOptions options;
    if (!line.ok() || line.plain().empty() ||
        !parseWholeNumber(line.value("--search-nodes", std::to_string(options.searchNodes)), 1,
                          1000000000, options.searchNodes)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    options.autoplayer = !line.has("--no-autoplayer");
    if (!gameDataHere("vesk_stage_check")) return 2;
    StageList list;
    std::string error;
    const std::vector<std::string>& arguments = line.plain();
    const std::string& first = arguments[0];
    const bool isPack =
        arguments.size() == 1 && (first.size() < 4 || first.substr(first.size() - 4) != ".txt");
    const bool listed = isPack ? stage_check::listPack(first, list, error)
                               : stage_check::listFiles(arguments, list, error);
    if (!listed) {
        std::printf("%s '%s': broken: %s\n", isPack ? "PACK" : "FILES", first.c_str(),
                    error.c_str());
        return 1;
    }
    Tally tally;
    for (const StageEntry& stage : list.stages) checkOne(stage, options, tally);
    std::string summary = title(list) + ": " + std::to_string(tally.proven) + "/" +
                          std::to_string(list.stages.size()) + " proven";
    if (!tally.broken.empty()) summary += ", broken: " + tally.broken;
    if (!tally.unproven.empty()) summary += ", unproven: " + tally.unproven;
    std::printf("%s\n", summary.c_str());
    if (!tally.broken.empty()) return 1;
    return tally.unproven.empty() ? 0 : 3;
}
