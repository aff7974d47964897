/*
 * Plays a recorded game through the normal game loop by feeding its pad bits in and recording the
 * result afresh. One Watch, local to watchReplay, is shared by the callbacks: notePhase and
 * noteFrame move its phase and frame count on, replayPad picks the next input from them, and
 * carryOnWatching turns the flags set by the keys into a stop. The file must load and
 * replayMismatch must return an empty message before the callbacks are installed.
 */
#include "game/replay/replay_watch.h"

#include <cstdio>

#include "game/replay/replay_match.h"
#include "game/replay/replay_recorder.h"
#include "platform/platform.h"

namespace {

constexpr const char* Title = "Vesk Mirel";
constexpr int PauseStepMs = 16;
constexpr int ProgressWidth = 640;
constexpr int ProgressHeight = 3;
constexpr int ProgressTop = 480 - ProgressHeight;

struct Watch {
    Replay replay;
    ReplayRecorder recorder;
    Phase phase = Phase::Title;
    // Play frames shown so far, and so the index of the next entry in replay.pads.
    long frames = 0;
    bool paused = false;
    bool left = false;     // Escape or the window closed while paused
    bool restart = false;  // Home: the replay again from its start
    bool spaceWasDown = false;
    bool periodWasDown = false;
    bool homeWasDown = false;
};

int replayPad(void* context) {
    Watch& watch = *static_cast<Watch*>(context);
    // Start is reported on the title so that runTitle leaves it before drawing its first frame.
    if (watch.phase == Phase::Title) return platform::PadStart;
    if (watch.phase != Phase::Play) return 0;
    const size_t frame = static_cast<size_t>(watch.frames);
    return frame < watch.replay.pads.size() ? watch.replay.pads[frame] : 0;
}

// True on the frame a key goes down.
bool pressed(int key, bool& wasDown) {
    const bool down = platform::keyDown(key) != 0;
    const bool press = down && !wasDown;
    wasDown = down;
    return press;
}

void notePhase(void* context, Phase phase) {
    Watch& watch = *static_cast<Watch*>(context);
    watch.phase = phase;
    recordPhase(watch.recorder, phase);
}

// Space pauses after the frame just shown; while paused the window keeps
// its messages handled, `.` lets one more frame come and Space goes on.
void noteFrame(void* context, const PlayFrameView& view) {
    Watch& watch = *static_cast<Watch*>(context);
    recordPlayFrame(watch.recorder, view);
    watch.frames += 1;
    // Space's state is updated here too, so the press that pauses does not also resume in the loop
    // below.
    if (pressed(platform::KeySpace, watch.spaceWasDown)) watch.paused = true;
    if (pressed(platform::KeyHome, watch.homeWasDown)) {
        watch.restart = true;
        return;
    }
    while (watch.paused) {
        if (platform::processMessages() != 0 || platform::keyDown(platform::KeyEscape) != 0) {
            watch.left = true;
            return;
        }
        if (pressed(platform::KeySpace, watch.spaceWasDown)) watch.paused = false;
        // paused stays true, so one more frame is played before noteFrame waits here again; a key
        // kept down steps once.
        if (pressed(platform::KeyPeriod, watch.periodWasDown)) return;
        if (pressed(platform::KeyHome, watch.homeWasDown)) {
            watch.restart = true;
            return;
        }
        platform::wait(PauseStepMs);
    }
}

// A thin bar along the bottom of the picture: the part of the replay's Play
// frames shown so far.
void drawProgress(void* context) {
    const Watch& watch = *static_cast<const Watch*>(context);
    // At least 1, which keeps the division below defined for a replay of no frames. With 300 of
    // 1200 frames shown the bar is 640 * 300 / 1200 = 160 pixels wide.
    const long total = watch.replay.end.frames > 0 ? watch.replay.end.frames : 1;
    const long shown = watch.frames < total ? watch.frames : total;
    const int width = static_cast<int>(ProgressWidth * shown / total);
    platform::drawBox(0, ProgressTop, ProgressWidth, ProgressTop + ProgressHeight,
                      platform::colourOf(40, 40, 40), 1);
    platform::drawBox(0, ProgressTop, width, ProgressTop + ProgressHeight,
                      platform::colourOf(255, 255, 255), 1);
}

bool carryOnWatching(void* context) {
    const Watch& watch = *static_cast<const Watch*>(context);
    if (watch.left || watch.restart || watch.recorder.finished) return false;
    // A replay that ended by quitting stops by its frame count; the others run until the recorder
    // has finished.
    return watch.replay.end.result != ReplayResult::Quit || watch.frames < watch.replay.end.frames;
}

}  // namespace

int watchReplay(int windowMode, const std::string& path) {
    Watch watch;
    std::string message;
    if (!loadReplayFile(path, watch.replay, message)) {
        platform::showError(Title, ("cannot watch '" + path + "': " + message).c_str());
        return 2;
    }
    message = replayMismatch(watch.replay);
    if (!message.empty()) {
        platform::showError(Title, ("cannot watch '" + path + "': " + message).c_str());
        return 3;
    }
    platform::setPadSource(&replayPad, &watch);
    platform::setFlipOverlay(&drawProgress, &watch);
    const GameHooks hooks{&watch, &notePhase, &noteFrame, &carryOnWatching};
    int result = runGame(windowMode, &hooks, watch.replay.startHighScore);
    while (result == 0 && watch.restart) {
        watch.restart = false;
        watch.paused = false;
        watch.frames = 0;
        watch.phase = Phase::Title;
        // A fresh recorder drops the frames from before the restart. The wasDown flags stay, so a
        // Home key still held does not restart again.
        watch.recorder = ReplayRecorder{};
        result = runGame(windowMode, &hooks, watch.replay.startHighScore);
    }
    // Both were given the address of the local watch, so they are cleared before it goes out of
    // scope.
    platform::setPadSource(nullptr, nullptr);
    platform::setFlipOverlay(nullptr, nullptr);
    if (result != 0) return 1;
    if (watch.recorder.finished || finishQuit(watch.recorder)) {
        std::printf("watched: %s\n", endLine(watch.recorder.replay.end).c_str());
    }
    return 0;
}
