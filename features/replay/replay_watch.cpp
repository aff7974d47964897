#include "features/replay/replay_watch.h"

#include <cstdio>

#include "features/replay/replay_match.h"
#include "features/replay/replay_playback.h"
#include "game/flow/frame_pacing.h"
#include "platform/platform.h"

namespace {

constexpr const char* Title = "Vesk Mirel";
constexpr int PauseStepMs = 16;
constexpr int ProgressWidth = 640;
constexpr int ProgressHeight = 3;
constexpr int ProgressTop = 480 - ProgressHeight;
// Five seconds of Play frames of 16 ms.
constexpr long SeekStepFrames = 5000 / 16;

// The keys of watching, in the order of WatchingKeys, each followed from one
// look to the next so that a key acts once as it goes down.
enum WatchKey { Pause, Step, Restart, Back, Forward, Speed1, Speed2, Speed4, Speed0, WatchKeys };
static_assert(sizeof WatchingKeys / sizeof WatchingKeys[0] == WatchKeys);
constexpr int SpeedOf[WatchKeys] = {0, 0, 0, 0, 0, 1, 2, 4, 0};

struct Watch {
    ReplayPlayback playback;
    int speed = 1;  // the clock's rate, 0 as fast as the machine can
    bool paused = false;
    bool left = false;  // Escape or the window closed while paused
    bool wasDown[WatchKeys] = {};
};

bool pressed(Watch& watch, WatchKey key) {
    const bool down = platform::keyDown(WatchingKeys[key]) != 0;
    const bool press = down && !watch.wasDown[key];
    watch.wasDown[key] = down;
    return press;
}

// Seeking plays unpaced and silent; a pause waits in real time; otherwise
// the speed chosen.
void paceWatch(const Watch& watch) {
    platform::setClockRate(seeking(watch.playback) ? 0 : watch.paused ? 1 : watch.speed);
}

// The keys that act whenever they are read: the speeds, seeking, Home.
void readMovingKeys(Watch& watch) {
    ReplayPlayback& playback = watch.playback;
    for (const WatchKey key : {Speed1, Speed2, Speed4, Speed0}) {
        if (pressed(watch, key)) watch.speed = SpeedOf[key];
    }
    if (pressed(watch, Back)) seekPlayback(playback, playback.frames - SeekStepFrames);
    if (pressed(watch, Forward)) seekPlayback(playback, playback.frames + SeekStepFrames);
    if (pressed(watch, Restart)) playFromStart(playback);
    paceWatch(watch);
}

int replayPad(void* context) { return playbackPad(static_cast<Watch*>(context)->playback); }

void notePhase(void* context, Phase phase) {
    playbackPhase(static_cast<Watch*>(context)->playback, phase);
}

// While paused the window keeps its messages handled: Space goes on, `.`
// lets one more frame come, a seek or Home plays to its frame and pauses
// there again.
void noteFrame(void* context, const PlayFrameView& view) {
    Watch& watch = *static_cast<Watch*>(context);
    playbackFrame(watch.playback, view);
    paceWatch(watch);
    while (watch.paused && !seeking(watch.playback)) {
        if (platform::processMessages() != 0 || platform::keyDown(platform::KeyEscape) != 0) {
            watch.left = true;
            return;
        }
        if (pressed(watch, Pause)) watch.paused = false;
        if (pressed(watch, Step)) return;
        readMovingKeys(watch);
        platform::wait(PauseStepMs);
    }
}

const PlayState* resume(void* context) {
    return playbackResume(static_cast<Watch*>(context)->playback);
}

// Drawn over every picture, so the keys are read here, in every phase: a
// thin bar along the bottom, the part of the replay's Play frames played.
void drawProgress(void* context) {
    Watch& watch = *static_cast<Watch*>(context);
    if (pressed(watch, Pause)) watch.paused = !watch.paused;
    readMovingKeys(watch);
    const long total = playbackLength(watch.playback) > 0 ? playbackLength(watch.playback) : 1;
    const long shown = watch.playback.frames < total ? watch.playback.frames : total;
    const int width = static_cast<int>(ProgressWidth * shown / total);
    platform::drawBox(0, ProgressTop, ProgressWidth, ProgressTop + ProgressHeight,
                      platform::colourOf(40, 40, 40), 1);
    platform::drawBox(0, ProgressTop, width, ProgressTop + ProgressHeight,
                      platform::colourOf(255, 255, 255), 1);
}

void noteQuitFrame(void* context, const PlayFrameView& view) {
    playbackQuitFrame(static_cast<Watch*>(context)->playback, view);
}

bool carryOnWatching(void* context) {
    Watch& watch = *static_cast<Watch*>(context);
    const bool more = !watch.left && playbackGoesOn(watch.playback);
    if (!more) stopPlayback(watch.playback);
    return more;
}

}  // namespace

int loadReplayToWatch(const std::string& path, Replay& replay, std::string& message) {
    if (!loadReplayFile(path, replay, message)) return 2;
    message = replayMismatch(replay);
    if (!message.empty()) return 3;
    playReplayStages(replay);
    return 0;
}

int watchLoadedReplay(const Replay& replay, const GameRunner& runner, std::string& watched) {
    Watch watch;
    watch.playback.replay = replay;
    watched.clear();
    platform::setPadSource(&replayPad, &watch);
    platform::setFlipOverlay(&drawProgress, &watch);
    GameHooks hooks{&watch, &notePhase, &noteFrame, &carryOnWatching};
    hooks.resumeFrom = &resume;
    hooks.playFrameQuit = &noteQuitFrame;
    int result = runner.run(runner.context, hooks, replay.startHighScore);
    while (result == 0 && watch.playback.restart && !watch.left) {
        playAgain(watch.playback);
        result = runner.run(runner.context, hooks, replay.startHighScore);
    }
    platform::setPadSource(nullptr, nullptr);
    platform::setFlipOverlay(nullptr, nullptr);
    platform::setClockRate(1);
    ReplayRecorder& recorder = watch.playback.recorder;
    if (result == 0 && (recorder.finished || finishQuit(recorder))) {
        watched = endLine(recorder.replay.end);
    }
    return result;
}

int watchReplay(int windowMode, const std::string& path) {
    Replay replay;
    std::string message;
    const int status = loadReplayToWatch(path, replay, message);
    if (status != 0) {
        platform::showError(Title, ("cannot watch '" + path + "': " + message).c_str());
        return status;
    }
    const GameRunner ownRun{&windowMode, [](void* mode, const GameHooks& hooks, int32_t high) {
                                // Escape held leaves, and the game's pause keys
                                // are not read: the watching keys pause.
                                GameSetup setup;
                                setup.windowMode = *static_cast<int*>(mode);
                                setup.hooks = &hooks;
                                setup.highScore = high;
                                setup.escape = EscapeRole::LeavesWatching;
                                return runGame(setup);
                            }};
    std::string watched;
    if (watchLoadedReplay(replay, ownRun, watched) != 0) return 1;
    if (!watched.empty()) std::printf("watched: %s\n", watched.c_str());
    return 0;
}
