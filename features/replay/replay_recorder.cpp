/*
 * Builds a Replay from the phases and Play frames the game reports. recordPhase opens a recording
 * at a Stage intro and closes it at the End of game, while recordPlayFrame adds pad bits and
 * periodic checks in between. A run that stops earlier is closed by finishQuit, which needs a
 * state kept beforehand by a phase change, recordQuitFrame or recordStop. Once `finished` is set,
 * further frames are ignored until a rewind or a new game.
 */
#include "features/replay/replay_recorder.h"

#include "features/packs/stage_set.h"
#include "game/fnv1a.h"
#include "platform/player_files.h"

const char* gameVersion() { return VESK_GAME_VERSION; }

uint32_t stageFileHash(const std::string& path) {
    std::string bytes;
    // A file that cannot be read hashes to 0, so it shows up as a difference from a recorded hash
    // and not as an error of its own.
    return platform::readWholeFile(path, 1u << 20, bytes) ? stageBytesHash(bytes) : 0;
}

uint32_t stageBytesHash(const std::string& bytes) {
    return fnv1a::bytes32(bytes.data(), bytes.size());
}

void hashStageFiles(uint32_t (&hashes)[ReplayStageFiles]) {
    for (int i = 0; i < ReplayStageFiles; ++i) {
        // The stage files come first and the creature files after them: index StageCount is
        // CreatureFiles[0]. The stored hashes are compared by index, so this order is part of the
        // format.
        hashes[i] = stageFileHash(i < data_files::StageCount
                                      ? data_files::StageFiles[i]
                                      : data_files::CreatureFiles[i - data_files::StageCount]);
    }
}

namespace {

void finish(ReplayRecorder& recorder, ReplayResult result, uint64_t hash,
            const StateSummary& summary) {
    ReplayEnd& end = recorder.replay.end;
    // Counted from the pads, so the end line agrees with them as endLine demands.
    end.frames = static_cast<long>(recorder.replay.pads.size());
    end.result = result;
    end.score = summary.score;
    end.stage = summary.stage;
    end.lives = summary.lives;
    end.hash = hash;
    recorder.finished = true;
}

// The objects as the last Play frame left them.
void keepQuitState(ReplayRecorder& recorder) {
    // The four object pointers are set together, so testing `player` covers them all; null means
    // that no Play frame has been recorded yet.
    if (!recorder.recording || recorder.finished || recorder.player == nullptr) return;
    recorder.quitHash =
        stateHash(*recorder.player, *recorder.map, *recorder.creatures, *recorder.panel);
    recorder.quitSummary = summariseState(*recorder.player, *recorder.creatures, *recorder.panel);
    recorder.quitStateKept = true;
}

}  // namespace

// A phase begins before it changes anything: after Play, the objects are
// still as the last Play frame left them.
void recordPhase(ReplayRecorder& recorder, Phase phase) {
    // Only the first phase after a Play frame refreshes the quit state. If a Stage clear and then
    // a Stage intro follow Play, the state is hashed at the Stage clear and stays that way until
    // Play frames come again.
    if (recorder.playFrameLast) keepQuitState(recorder);
    recorder.playFrameLast = false;
    switch (phase) {
    case Phase::Title:
        recorder.recording = false;
        recorder.finished = false;
        recorder.inEditor = false;
        break;
    case Phase::Editor:
        recorder.recording = false;
        recorder.finished = false;
        recorder.inEditor = true;
        break;
    case Phase::StageIntro:
        // Later stages of the same game find `recording` already set and carry on with the same
        // replay.
        if (!recorder.recording && !recorder.inEditor) {
            recorder.recording = true;
            recorder.finished = false;
            recorder.reachedEnding = false;
            // Null makes the next Play frame count as the first, which fills in the starting stage
            // and high score.
            recorder.player = nullptr;
            recorder.quitStateKept = false;
            recorder.replay = Replay{};
            recorder.replay.gameVersion = gameVersion();
            hashStageFiles(recorder.replay.stageHashes);
            if (playingPack()) {
                recorder.replay.pack = playedStages().packFolder;
                recorder.replay.packHash = playedStages().packHash;
            }
        }
        break;
    case Phase::Ending:
        recorder.reachedEnding = true;
        break;
    case Phase::EndOfGame:
        // Without a recorded Play frame there are no objects to hash, and the game gets no end.
        if (recorder.recording && !recorder.finished && recorder.player != nullptr) {
            finish(recorder, recorder.reachedEnding ? ReplayResult::Won : ReplayResult::Lost,
                   stateHash(*recorder.player, *recorder.map, *recorder.creatures, *recorder.panel),
                   summariseState(*recorder.player, *recorder.creatures, *recorder.panel));
        }
        break;
    case Phase::Play:
    case Phase::StageClear:
    case Phase::Miss:
    case Phase::Settings:
    case Phase::Records:
    case Phase::Quit:
        break;
    }
}

void recordPlayFrame(ReplayRecorder& recorder, const PlayFrameView& view) {
    if (!recorder.recording || recorder.finished) return;
    Replay& replay = recorder.replay;
    // The first Play frame cannot have caught anything yet: its high score
    // is the one the game began with.
    if (recorder.player == nullptr) {
        replay.startStage = view.panel.stage;
        replay.startHighScore = view.panel.highScore;
    }
    // Addresses are kept, not copies, so a later phase sees the objects as they are at that
    // moment.
    recorder.player = &view.player;
    recorder.map = &view.map;
    recorder.creatures = &view.creatures;
    recorder.panel = &view.panel;
    // The mask keeps the five low bits, which is the range 0 to 31 that padsLine accepts.
    replay.pads.push_back(static_cast<uint8_t>(view.pad & 31));
    recorder.playFrameLast = true;
    const long frames = static_cast<long>(replay.pads.size());
    // The pad is already added, so `frames` includes this frame and the check describes the state
    // after it. At the first multiple the check's frame equals the number of pads, as checkLine
    // requires.
    if (frames % ReplayCheckEvery == 0) {
        replay.checks.push_back(
            ReplayCheck{frames, stateHash(view.player, view.map, view.creatures, view.panel),
                        summariseState(view.player, view.creatures, view.panel)});
    }
}

void rewindRecording(ReplayRecorder& recorder, long frames) {
    Replay& replay = recorder.replay;
    // Only shortens. Going back from 700 frames to 300 leaves 300 pads and the checks at frame 300
    // or before; without this the replayed frames would be added behind the old ones.
    if (frames < static_cast<long>(replay.pads.size()))
        replay.pads.resize(static_cast<size_t>(frames));
    while (!replay.checks.empty() && replay.checks.back().frame > frames) replay.checks.pop_back();
    recorder.finished = false;
    recorder.reachedEnding = false;
    // The game stands as if frame `frames` had just been played, so a stop or phase change right
    // away must keep its state afresh; the old quit state belongs to a later frame.
    recorder.playFrameLast = true;
    recorder.quitStateKept = false;
}

void recordQuitFrame(ReplayRecorder& recorder, const PlayFrameView& view) {
    // The frame has to be recorded first, as that makes its objects the ones keepQuitState hashes.
    recordPlayFrame(recorder, view);
    keepQuitState(recorder);
}

void recordStop(ReplayRecorder& recorder) {
    if (recorder.playFrameLast) keepQuitState(recorder);
}

bool finishQuit(ReplayRecorder& recorder) {
    // A second call returns false because the first one set `finished`. The kept hash and summary
    // are used, not the object pointers, so this also works after the game objects are gone.
    if (!recorder.recording || recorder.finished || recorder.replay.pads.empty() ||
        !recorder.quitStateKept) {
        return false;
    }
    finish(recorder, ReplayResult::Quit, recorder.quitHash, recorder.quitSummary);
    return true;
}
