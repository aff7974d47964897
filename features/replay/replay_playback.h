// A replay played into the game in place of the player's pad, with seeking.
// The game is recorded again as it goes, so that what was played can be
// compared with the file check by check. The four game objects are copied
// after the first Play frame and then every SnapshotEvery; a seek back goes
// on from the last copy at or before its frame and plays on, unpaced, up to
// it; a seek forward only plays on unpaced. Seeking then playing on ends
// exactly as playing straight through: play depends on the objects and the
// pad bits alone.
#pragma once

#include <vector>

#include "features/replay/replay_recorder.h"
#include "game/flow/game_flow.h"

constexpr long SnapshotEvery = 300;

struct PlaySnapshot {
    long frame;  // Play frames played before it
    PlayState state;
};

struct ReplayPlayback {
    Replay replay;
    ReplayRecorder recorder;  // the game as played this time
    Phase phase = Phase::Title;
    long frames = 0;       // Play frames played
    long target = 0;       // up to here the frames are played unpaced
    long resumeAt = -1;    // the snapshot the next resume gives, or -1
    bool restart = false;  // the run must end and the game begin again
    std::vector<PlaySnapshot> snapshots;
    PlaySnapshot taken{};  // the last frame's copy, kept once play goes on
    bool copyTaken = false;
};

// The Play frames the replay has.
long playbackLength(const ReplayPlayback& playback);
// What runGame's hooks call.
int playbackPad(const ReplayPlayback& playback);
void playbackPhase(ReplayPlayback& playback, Phase phase);
void playbackFrame(ReplayPlayback& playback, const PlayFrameView& view);
void playbackQuitFrame(ReplayPlayback& playback, const PlayFrameView& view);
const PlayState* playbackResume(ReplayPlayback& playback);
// False once the replay is played to its end (or must start again).
bool playbackGoesOn(const ReplayPlayback& playback);
// The run ends after the frame just shown (the watcher left, or the replay
// is played): the recorded game ends there.
void stopPlayback(ReplayPlayback& playback);

// Asks to be at Play frame `frame` (within 1 .. the replay's length).
// Backwards, play goes on from the snapshot at the next Play frame; with
// none (or no Play frame left) the run must begin again (`restart`).
void seekPlayback(ReplayPlayback& playback, long frame);
// Ends the run, to watch the game again from its Title.
void playFromStart(ReplayPlayback& playback);
// True while frames are played toward a seek's frame.
bool seeking(const ReplayPlayback& playback);
// After a run ended for `restart`: the game from its Title again, played
// unpaced up to the frame asked.
void playAgain(ReplayPlayback& playback);
