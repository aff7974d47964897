#include "tools/stage_check/stage_verdict.h"

#include "game/replay/replay_match.h"
#include "platform/player_files.h"
#include "tools/autoplay/headless_play.h"
#include "tools/autoplay/stage_data.h"
#include "tools/trace/replay_verify.h"

namespace stage_check {
namespace {

namespace fs = std::filesystem;

// The working directory moved into a folder for as long as it lives.
struct WorkingFolder {
    fs::path before;
    explicit WorkingFolder(const fs::path& folder) : before(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(before); }
};

StageVerdict replaySolution(const StageEntry& stage) {
    Replay replay;
    std::string message;
    if (!loadReplayFile(stage.solution.string(), replay, message)) {
        return StageVerdict{false, "unproven: its solution is no replay: " + message};
    }
    const std::string mismatch = replayMismatch(replay);
    if (!mismatch.empty())
        return StageVerdict{false, "unproven: its solution does not fit: " + mismatch};
    const Verdict verdict = verifyReplay(replay);
    if (verdict.status != 0) return StageVerdict{false, "unproven: its solution " + verdict.line};
    if (verdict.stagesCleared == 0) {
        return StageVerdict{false, "unproven: its solution does not clear the stage"};
    }
    return StageVerdict{
        true, "proven by its solution in " + std::to_string(replay.end.frames) + " frames"};
}

// The autoplayer's run, kept as the solution once it verifies.
StageVerdict playStage(const StageEntry& stage) {
    Replay replay;
    autoplay::RunExtras extras;
    extras.recorded = &replay;
    const autoplay::RunReport report =
        autoplay::playHeadless(autoplay::RunLength::OneStage, 1, "", 0, false, extras);
    const autoplay::StageRecord& record = report.stages[0];
    if (!record.cleared) {
        return StageVerdict{false, "unproven: the autoplayer reached " +
                                       std::to_string(record.catches) + " of 15 catches by frame " +
                                       std::to_string(record.frames)};
    }
    const Verdict verdict = verifyReplay(replay);
    if (verdict.status != 0 || verdict.stagesCleared == 0) {
        return StageVerdict{false,
                            "unproven: the autoplayer's run does not replay: " + verdict.line};
    }
    std::error_code failure;
    fs::create_directories(stage.solution.parent_path(), failure);
    if (failure || !platform::writeWholeFile(stage.solution.string(), replayText(replay))) {
        return StageVerdict{true, "proven by the autoplayer in " + std::to_string(record.frames) +
                                      " frames; cannot write " + stage.solution.string()};
    }
    return StageVerdict{true, "proven by the autoplayer in " + std::to_string(record.frames) +
                                  " frames, solution written to " + stage.solution.string()};
}

}  // namespace

StageVerdict judgeStage(const StageEntry& stage) {
    const fs::path root = autoplay::makeTemporaryStageRoot(stage.maze, stage.creatures);
    if (root.empty()) return StageVerdict{false, "unproven: cannot copy data/ to play it"};
    // The stage's paths may be relative to the working directory left here.
    StageEntry absolute = stage;
    absolute.solution = fs::absolute(stage.solution);
    StageVerdict verdict;
    {
        const WorkingFolder inside(root);
        std::error_code failure;
        verdict =
            fs::exists(absolute.solution, failure) ? replaySolution(absolute) : playStage(absolute);
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return verdict;
}

}  // namespace stage_check
