/*
 * Judges one stage inside a temporary copy of the data, which is the working directory while
 * anything is played. A solution file that exists is replayed and decides alone; otherwise the
 * autoplayer runs, if enabled, and then the search. A clearing run from either ends in
 * keepSolution, which verifies the recorded replay before writing it. The search yields only pad
 * bits, so its run is first played again to get a recording.
 */
#include "tools/stage_check/stage_verdict.h"

#include "features/replay/replay_match.h"
#include "platform/player_files.h"
#include "tools/autoplay/headless_play.h"
#include "tools/autoplay/stage_data.h"
#include "tools/stage_check/stage_search.h"
#include "tools/trace/replay_verify.h"

namespace stage_check {
namespace {

namespace fs = std::filesystem;

// The working directory moved into a folder for as long as it lives.
struct WorkingFolder {
    fs::path before;
    // The old directory is stored before the move, so the destructor can return to it on every way
    // out of the scope.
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
    playReplayStages(replay);
    const Verdict verdict = verifyReplay(replay);
    if (verdict.status != 0) return StageVerdict{false, "unproven: its solution " + verdict.line};
    // A replay can verify and still clear nothing, so a good status alone proves no stage.
    if (verdict.stagesCleared == 0) {
        return StageVerdict{false, "unproven: its solution does not clear the stage"};
    }
    return StageVerdict{
        true, "proven by its solution in " + std::to_string(replay.end.frames) + " frames"};
}

// A run that cleared the stage, kept as the solution once it verifies.
StageVerdict keepSolution(const StageEntry& stage, const Replay& replay, const std::string& player,
                          int frames) {
    const Verdict verdict = verifyReplay(replay);
    if (verdict.status != 0 || verdict.stagesCleared == 0) {
        return StageVerdict{false,
                            "unproven: " + player + "'s run does not replay: " + verdict.line};
    }
    const std::string proven = "proven by " + player + " in " + std::to_string(frames) + " frames";
    std::error_code failure;
    fs::create_directories(stage.solution.parent_path(), failure);
    // The run has verified by now, so a failed write changes only the message: the stage stays
    // proven.
    if (failure || !platform::writeWholeFile(stage.solution.string(), replayText(replay))) {
        return StageVerdict{true, proven + "; cannot write " + stage.solution.string()};
    }
    return StageVerdict{true, proven + ", solution written to " + stage.solution.string()};
}

// The most catches a player reached, and by which Play frame.
struct Reached {
    std::string player;
    int catches;
    int frame;
};

// The search's winning run, played again by the real game from its pad
// bits and recorded as the autoplayer's run is.
StageVerdict keepSearchRun(const StageEntry& stage, const SearchResult& found) {
    Replay replay;
    autoplay::RunExtras extras;
    extras.recorded = &replay;
    extras.pads = &found.pads;
    const autoplay::RunReport report =
        autoplay::playHeadless(autoplay::RunLength::OneStage, 1, "", 0, false, extras);
    // The search played its frames on copies of the state, so its own word is not enough: the
    // replayed run must clear the stage too.
    if (!report.stages[0].cleared) {
        return StageVerdict{false, "unproven: the search's run does not clear the stage in play"};
    }
    return keepSolution(stage, replay, "the search", report.stages[0].frames);
}

// The autoplayer's run, or else the search's, kept as the solution.
StageVerdict playStage(const StageEntry& stage, const VerdictOptions& options) {
    // Starting at -1 lets the search's result replace this even with 0 catches when the autoplayer
    // is switched off.
    Reached best{"", -1, 0};
    if (options.autoplayer) {
        Replay replay;
        autoplay::RunExtras extras;
        extras.recorded = &replay;
        const autoplay::RunReport report =
            autoplay::playHeadless(autoplay::RunLength::OneStage, 1, "", 0, false, extras);
        const autoplay::StageRecord& record = report.stages[0];
        if (record.cleared) return keepSolution(stage, replay, "the autoplayer", record.frames);
        best = Reached{"the autoplayer", record.catches, record.frames};
    }
    const SearchResult found = searchStage(options.searchNodes);
    if (found.cleared) return keepSearchRun(stage, found);
    // On equal catches the autoplayer's result stays: 9 against 9 names the autoplayer, 10 against
    // 9 the search.
    if (found.catches > best.catches) best = Reached{"the search", found.catches, found.frame};
    return StageVerdict{false, "unproven: " + best.player + " reached " +
                                   std::to_string(best.catches) + " of 15 catches by frame " +
                                   std::to_string(best.frame)};
}

}  // namespace

StageVerdict judgeStage(const StageEntry& stage, const VerdictOptions& options) {
    const fs::path root = autoplay::makeTemporaryStageRoot(stage.maze, stage.creatures);
    if (root.empty()) return StageVerdict{false, "unproven: cannot copy data/ to play it"};
    // The stage's paths may be relative to the working directory left here.
    StageEntry absolute = stage;
    // Only the solution path is used after the move into the temporary folder; the maze and
    // creature files have been handed over for copying before it.
    absolute.solution = fs::absolute(stage.solution);
    StageVerdict verdict;
    {
        // The inner block ends before the folder is removed, so the working directory is back
        // outside it by then.
        const WorkingFolder inside(root);
        std::error_code failure;
        // A lookup that fails counts as no solution, and the stage is played.
        verdict = fs::exists(absolute.solution, failure) ? replaySolution(absolute)
                                                         : playStage(absolute, options);
    }
    std::error_code ignored;
    // A copy that cannot be removed does not alter the verdict.
    fs::remove_all(root, ignored);
    return verdict;
}

}  // namespace stage_check
