// Recording a game as a replay from the observers: the pad bits of every
// Play frame, a check every ReplayCheckEvery frames, the end. The game, the
// autoplayer and the verifier record alike, so their files can be compared
// line by line.
#pragma once

#include <string>

#include "features/replay/replay_file.h"
#include "game/flow/game_flow.h"
#include "game/stage_naming.h"

struct ReplayRecorder {
    Replay replay;
    bool recording = false;  // a game has begun (its first Stage intro)
    bool finished = false;   // its end line is set
    bool reachedEnding = false;
    // The editor was opened since the last Title: the game that follows is
    // its test-play, which the editor records itself.
    bool inEditor = false;
    // The game objects the Play frames show (they live as long as runGame),
    // for the state at the End of game.
    const Player* player = nullptr;
    const StageMap* map = nullptr;
    const Creatures* creatures = nullptr;
    const SidePanel* panel = nullptr;
    bool playFrameLast = false;  // nothing but Play frames since the last phase began
    // What a quit ends on: the state the last Play frame left, hashed only
    // when the game leaves Play, a Play frame's quit check ends the run, or
    // an observer stops it (recordStop).
    bool quitStateKept = false;
    uint64_t quitHash = 0;
    StateSummary quitSummary{};
};

// The game's version as the replay names it.
const char* gameVersion();
// The hash of each stage file as the `stages` line lists them.
void hashStageFiles(uint32_t (&hashes)[ReplayStageFiles]);

// Called from phaseBegins. A Title forgets the game before; the first Stage
// intro after it starts a new recording (none after the editor: a test-play
// is no game of the player's); the Ending marks the game won; the
// End of game finishes it (won or lost).
void recordPhase(ReplayRecorder& recorder, Phase phase);
// Called from playFrameShown.
void recordPlayFrame(ReplayRecorder& recorder, const PlayFrameView& view);
// Called from playFrameQuit: the frame is the game's last.
void recordQuitFrame(ReplayRecorder& recorder, const PlayFrameView& view);
// Called by an observer as its carryOn ends the run: a game in Play ends
// at the Play frame just shown.
void recordStop(ReplayRecorder& recorder);
// Play goes on from after Play frame `frames` again (a watched replay
// seeking back): what was recorded after it is forgotten.
void rewindRecording(ReplayRecorder& recorder, long frames);
// The run ended before the End of game: a game with Play frames finishes as
// quit at its last Play frame (as kept). False when there is nothing to keep.
bool finishQuit(ReplayRecorder& recorder);
