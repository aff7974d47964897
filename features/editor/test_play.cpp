/*
 * Plays the edited stage through the game's own phases, records the run and decides whether it
 * proves the stage. beginTestPlay writes and installs the stage, sets up the game and sets
 * testPlaying last; each hook looks at that flag first. The recording hooks feed the session's
 * recorder until endAt closes the test-play, and judge turns a cleared recording into the
 * solution.
 */
#include "features/editor/test_play.h"

#include "features/editor/editor_files.h"
#include "features/packs/stage_set.h"
#include "game/flow/new_game.h"

namespace {

EditorSession& sessionOf(void* context) { return *static_cast<EditorSession*>(context); }

void recordBeginning(void* context, Phase phase) {
    EditorSession& session = sessionOf(context);
    if (session.testPlaying) recordPhase(session.recorder, phase);
}

void recordFrame(void* context, const PlayFrameView& view) {
    EditorSession& session = sessionOf(context);
    if (session.testPlaying) recordPlayFrame(session.recorder, view);
}

void recordQuit(void* context, const PlayFrameView& view) {
    EditorSession& session = sessionOf(context);
    if (session.testPlaying) recordQuitFrame(session.recorder, view);
}

// The recorder hashed the installed stage 1; the solution names the edited
// one in its place, as the stage checker plays it.
void judge(EditorSession& session, Phase phase) {
    // A clear counts only when finishQuit accepts the recording as well. Otherwise `proven` and
    // `solution` stay untouched, so a miss does not undo an earlier proof; only a change to the
    // stage does.
    if (phase == Phase::StageClear && finishQuit(session.recorder)) {
        session.solution = session.recorder.replay;
        // Slot 0 holds the hash of stage 1's maze and slot StageCount that of its creatures, as
        // the creature files follow all the mazes.
        session.solution.stageHashes[0] = stageBytesHash(mazeFileText(session.stage));
        session.solution.stageHashes[data_files::StageCount] =
            stageBytesHash(creatureFileText(session.stage));
        session.proven = true;
        setEditorMessage(session, "CLEARED: PROVEN");
    } else {
        setEditorMessage(session, "NOT CLEARED");
    }
}

// Asked once every observer has seen the phase begin.
Phase endAt(void* context, Phase phase) {
    EditorSession& session = sessionOf(context);
    if (!session.testPlaying) return phase;
    if (phase == Phase::Title) {
        // Leaving for the Title is not judged, so the message and the proof stay as they were.
        abandonTestPlay(session);
        return phase;
    }
    if (phase != Phase::StageClear && phase != Phase::Miss) return phase;
    abandonTestPlay(session);
    judge(session, phase);
    return Phase::Editor;
}

}  // namespace

bool beginTestPlay(EditorSession& session, GameRun& run) {
    // Relies on the report being up to date, which holds because each change to the stage runs the
    // checker again.
    if (isBroken(session.report)) {
        setEditorMessage(session, "MEND THE FAULTS FIRST");
        return false;
    }
    std::string mazePath;
    std::string creaturePath;
    if (!writeTestStage(session.stage, mazePath, creaturePath) ||
        !playTestStage(mazePath, creaturePath)) {
        setEditorMessage(session, "CANNOT WRITE THE STAGE");
        return false;
    }
    setUpNewGame(run);
    beginFirstStage(run);
    session.recorder = ReplayRecorder{};
    // The run goes from the editor straight to the stage's intro, so the Title a recording begins
    // with is put in by hand.
    recordPhase(session.recorder, Phase::Title);
    session.testPlaying = true;
    return true;
}

GameHooks testPlayHooks(EditorSession& session) {
    return GameHooks{&session, &recordBeginning, &recordFrame, nullptr,
                     nullptr,  &recordQuit,      &endAt};
}

void abandonTestPlay(EditorSession& session) {
    // Makes a second call do nothing, so endTestStage runs once for each test-play begun.
    if (!session.testPlaying) return;
    session.testPlaying = false;
    endTestStage();
}
