/*
 * Feeds a replay's pads to the game, records the game again as it runs, and keeps copies of its
 * state to seek back to. playbackPad gives the bits for the next frame, playbackFrame counts it
 * and may take a copy, and playbackResume keeps that copy and hands out an older one when a seek
 * asked for it. Seeks only set `target`, `resumeAt` and `restart`; the other functions act on
 * them, and a restart is completed by playAgain.
 */
#include "features/replay/replay_playback.h"

#include "platform/platform.h"

long playbackLength(const ReplayPlayback& playback) {
    return static_cast<long>(playback.replay.pads.size());
}

// Start on the Title, the replay's bits in Play, nothing in between.
int playbackPad(const ReplayPlayback& playback) {
    if (playback.phase == Phase::Title) return platform::PadStart;
    // `frames` counts the frames already played, so it is also the index of the next one's bits:
    // with 0 played, pads[0] comes next. Past the end the pad reads as released.
    if (playback.phase != Phase::Play || playback.frames >= playbackLength(playback)) return 0;
    return playback.replay.pads[static_cast<size_t>(playback.frames)];
}

void playbackPhase(ReplayPlayback& playback, Phase phase) {
    playback.phase = phase;
    recordPhase(playback.recorder, phase);
}

// A frame's copy is kept only once play goes on from it (playbackResume):
// a frame that ends the stage or a life is no place to resume.
void playbackFrame(ReplayPlayback& playback, const PlayFrameView& view) {
    recordPlayFrame(playback.recorder, view);
    playback.frames += 1;
    // After a seek back the same frames are played again. Taking only frames beyond the last
    // snapshot avoids duplicates and keeps the list ascending: 1, 300, 600.
    const long last = playback.snapshots.empty() ? 0 : playback.snapshots.back().frame;
    if ((playback.frames == 1 || playback.frames % SnapshotEvery == 0) && playback.frames > last) {
        playback.taken = PlaySnapshot{playback.frames,
                                      PlayState{view.player, view.map, view.creatures, view.panel}};
        playback.copyTaken = true;
    }
}

void playbackQuitFrame(ReplayPlayback& playback, const PlayFrameView& view) {
    recordQuitFrame(playback.recorder, view);
    playback.frames += 1;
}

const PlayState* playbackResume(ReplayPlayback& playback) {
    // Appending leaves a `resumeAt` index set earlier correct. It comes before the reference below
    // is taken, as push_back may move the elements; the returned pointer likewise holds only until
    // the list next changes.
    if (playback.copyTaken) {
        playback.snapshots.push_back(playback.taken);
        playback.copyTaken = false;
    }
    if (playback.resumeAt < 0) return nullptr;
    const PlaySnapshot& snapshot = playback.snapshots[static_cast<size_t>(playback.resumeAt)];
    playback.resumeAt = -1;
    playback.frames = snapshot.frame;
    rewindRecording(playback.recorder, snapshot.frame);
    return &snapshot.state;
}

bool playbackGoesOn(const ReplayPlayback& playback) {
    if (playback.restart || playback.recorder.finished) return false;
    const ReplayEnd& end = playback.replay.end;
    // A quit game has no End of game to set `finished`, so its frame count ends it.
    return end.result != ReplayResult::Quit || playback.frames < end.frames;
}

void stopPlayback(ReplayPlayback& playback) { recordStop(playback.recorder); }

void seekPlayback(ReplayPlayback& playback, long frame) {
    const long length = playbackLength(playback);
    playback.target = frame < 1 ? 1 : frame > length ? length : frame;
    playback.resumeAt = -1;
    // Forward, raising `target` is enough. Backward from 700 to 450 with snapshots at 1, 300 and
    // 600, the loop picks 300, and 150 frames are then played unpaced.
    if (playback.target >= playback.frames) return;
    // The snapshots are in the order of their frames.
    for (size_t i = playback.snapshots.size(); i-- > 0;) {
        if (playback.snapshots[i].frame <= playback.target) {
            playback.resumeAt = static_cast<long>(i);
            break;
        }
    }
    if (playback.resumeAt < 0 || playback.frames >= length) playback.restart = true;
}

void playFromStart(ReplayPlayback& playback) {
    // With no target left, the run after playAgain is not seeking and plays at its normal pace.
    playback.target = 0;
    playback.resumeAt = -1;
    playback.restart = true;
}

bool seeking(const ReplayPlayback& playback) {
    return playback.restart || playback.resumeAt >= 0 || playback.frames < playback.target;
}

// The snapshots go with the run: the next one loads its images afresh.
void playAgain(ReplayPlayback& playback) {
    // `target` is left alone, so a seek that needed the restart still goes on to its frame.
    playback.phase = Phase::Title;
    playback.frames = 0;
    playback.resumeAt = -1;
    playback.restart = false;
    playback.snapshots.clear();
    playback.copyTaken = false;
    playback.recorder = ReplayRecorder{};
}
