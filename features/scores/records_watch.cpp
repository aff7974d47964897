#include "features/scores/records_watch.h"

#include <filesystem>
#include <string>

#include "features/replay/replay_shelf.h"
#include "features/replay/replay_watch.h"
#include "game/flow/frame_pacing.h"
#include "game/flow/phase_sound.h"
#include "platform/platform.h"
#include "platform/utf8_path.h"

namespace {

// The watched game's phases on this run, from its Title, with the watching
// hooks and the high score it began with, Escape leaving it (its Title says
// so) whatever it does in the player's games; the run's own put back after.
int playWithin(void* context, const GameHooks& hooks, int32_t highScore) {
    GameRun& run = *static_cast<GameRun*>(context);
    const GameHooks* own = run.hooks;
    const int carried = run.carriedHighScore;
    const EscapeRole inGames = run.escape;
    run.hooks = &hooks;
    run.carriedHighScore = highScore;
    run.escape = EscapeRole::LeavesWatching;
    playPhases(run);
    run.hooks = own;
    run.carriedHighScore = carried;
    run.escape = inGames;
    return 0;
}

}  // namespace

const char* watchBestGame(GameRun& run, const BestGame& game) {
    const std::string folder = replayShelfFolder();
    const std::string path = folder + "/" + game.replay;
    std::error_code error;
    if (game.replay.empty() || folder.empty() ||
        !std::filesystem::is_regular_file(platform::utf8Path(path), error)) {
        return "THIS GAME'S REPLAY IS MISSING";
    }
    Replay replay;
    std::string message;
    const int status = loadReplayToWatch(path, replay, message);
    if (status == 3) return "THIS REPLAY IS OF OTHER STAGES OR RULES";
    if (status != 0) return "THIS GAME'S REPLAY CANNOT BE READ";
    std::string watched;
    watchLoadedReplay(replay, GameRunner{&run, &playWithin}, watched);
    // The Escape that left is let go before the list reads keys again; the
    // window keeps showing the last picture meanwhile.
    while (platform::keyDown(platform::KeyEscape) != 0) {
        if (closedAfterFrame(platform::milliseconds())) break;
    }
    // The watched game's music stops; the screen has the Title's again.
    platform::stopSound(run.phaseSound);
    run.phaseSound = startPhaseSound(data_files::TitleMusic, platform::PlayLoop);
    return "";
}
