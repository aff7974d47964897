#include "game/replay/game_recording.h"

#include <algorithm>

#include "game/pack/stage_set.h"
#include "game/replay/replay_shelf.h"

namespace {

// The high score can rise after the last Play frame: the Stage clear scores
// the last catch.
void shelve(GameRecording& recording) {
    const ReplayRecorder& recorder = recording.recorder;
    // A replay finds a pack by its folder's name in packs/: the games of a
    // pack whose name does not fit (`--pack DIR`) are not kept.
    if (!playingPack() || !recorder.replay.pack.empty()) {
        shelveReplay(recorder.replay, recorder.replay.end.score > recording.highScoreBefore);
    }
    if (recording.keptHighScore != nullptr) {
        keepHighScore(*recording.keptHighScore,
                      std::max(recording.highScoreShown, recorder.replay.end.score));
    }
}

void notePhase(void* context, Phase phase) {
    GameRecording& recording = *static_cast<GameRecording*>(context);
    const bool wasFinished = recording.recorder.finished;
    recordPhase(recording.recorder, phase);
    if (recording.recorder.finished && !wasFinished) shelve(recording);
}

void noteHighScore(GameRecording& recording, const PlayFrameView& view) {
    if (recording.recorder.recording && recording.recorder.replay.pads.empty()) {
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
