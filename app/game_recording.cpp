#include "app/game_recording.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "features/packs/stage_set.h"
#include "features/replay/replay_shelf.h"

namespace {

// The local date of `when` as YYYY-MM-DD.
std::string dateOf(std::time_t when) {
    char date[16] = "1970-01-01";
    if (const std::tm* local = std::localtime(&when)) {
        std::strftime(date, sizeof date, "%Y-%m-%d", local);
    }
    return date;
}

// The high score can rise after the last Play frame: the Stage clear scores
// the last catch. The game's replay is saved first, so that a best game
// names it, and the shelf pruned after, keeping every best game's replay.
void shelve(GameRecording& recording) {
    const Replay& replay = recording.recorder.replay;
    const std::time_t now = std::time(nullptr);
    // A replay finds a pack by its folder's name in packs/: the games of a
    // pack whose name does not fit (`--pack DIR`) are not kept.
    std::string name;
    if (!playingPack() || !replay.pack.empty()) {
        name = shelveReplay(replay, replay.end.score > recording.highScoreBefore, now);
    }
    std::vector<std::string> kept;
    if (recording.keptHighScore != nullptr) {
        const BestGame game{replay.end.score, replay.end.stage, dateOf(now), name};
        keepGame(*recording.keptHighScore, std::max(recording.highScoreShown, replay.end.score),
                 game);
        kept = bestGameReplays(recording.keptHighScore->table);
    }
    pruneReplayShelf(kept);
}

void notePhase(void* context, Phase phase) {
    GameRecording& recording = *static_cast<GameRecording*>(context);
    // A game left for the Title from the pause menu is kept as one quit.
    if (phase == Phase::Title) {
        recordStop(recording.recorder);
        if (finishQuit(recording.recorder)) shelve(recording);
    }
    const bool wasFinished = recording.recorder.finished;
    recordPhase(recording.recorder, phase);
    if (recording.recorder.finished && !wasFinished) shelve(recording);
}

// Only a game recorded counts: the editor's test-play raises no high score.
void noteHighScore(GameRecording& recording, const PlayFrameView& view) {
    if (!recording.recorder.recording) return;
    if (recording.recorder.replay.pads.empty()) {
        recording.highScoreBefore = view.panel.highScore;
    }
    recording.highScoreShown = view.panel.highScore;
}

void noteFrame(void* context, const PlayFrameView& view) {
    GameRecording& recording = *static_cast<GameRecording*>(context);
    noteHighScore(recording, view);
    recordPlayFrame(recording.recorder, view);
}

void noteQuitFrame(void* context, const PlayFrameView& view) {
    GameRecording& recording = *static_cast<GameRecording*>(context);
    noteHighScore(recording, view);
    recordQuitFrame(recording.recorder, view);
}

}  // namespace

GameHooks recordingHooks(GameRecording& recording) {
    GameHooks hooks{&recording, &notePhase, &noteFrame, nullptr};
    hooks.playFrameQuit = &noteQuitFrame;
    return hooks;
}

void shelveUnfinishedGame(GameRecording& recording) {
    if (finishQuit(recording.recorder)) shelve(recording);
}
