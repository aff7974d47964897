#include "game/replay/game_recording.h"

#include "game/replay/replay_shelf.h"

namespace {

void shelve(GameRecording& recording) {
    shelveReplay(recording.recorder.replay,
                 recording.recorder.replay.end.score > recording.highScoreBefore);
}

void notePhase(void* context, Phase phase) {
    GameRecording& recording = *static_cast<GameRecording*>(context);
    const bool wasFinished = recording.recorder.finished;
    recordPhase(recording.recorder, phase);
    if (recording.recorder.finished && !wasFinished) shelve(recording);
}

void noteFrame(void* context, const PlayFrameView& view) {
    GameRecording& recording = *static_cast<GameRecording*>(context);
    if (recording.recorder.recording && recording.recorder.replay.pads.empty()) {
        recording.highScoreBefore = view.panel.highScore;
    }
    recordPlayFrame(recording.recorder, view);
}

}  // namespace

GameHooks recordingHooks(GameRecording& recording) {
    return GameHooks{&recording, &notePhase, &noteFrame, nullptr};
}

void shelveUnfinishedGame(GameRecording& recording) {
    if (finishQuit(recording.recorder)) shelve(recording);
}
