#include "features/editor/test_play.h"

#include "features/editor/editor_files.h"
#include "features/packs/stage_set.h"
#include "game/flow/new_game.h"
#include "platform/platform.h"

bool beginTestPlay(GameRun& run) {
    EditorSession& session = run.editor;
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
    recordPhase(session.recorder, Phase::Title);
    session.testPlaying = true;
    return true;
}

bool testPlayEndsAt(const GameRun& run, Phase phase) {
    return run.editor.testPlaying && (phase == Phase::StageClear || phase == Phase::Miss);
}

// The recorder hashed the installed stage 1; the solution names the edited
// one in its place, as the stage checker plays it.
Phase endTestPlay(GameRun& run, Phase phase) {
    EditorSession& session = run.editor;
    abandonTestPlay(run);
    platform::stopSound(run.phaseSound);
    if (phase == Phase::StageClear && finishQuit(session.recorder)) {
        session.solution = session.recorder.replay;
        session.solution.stageHashes[0] = stageBytesHash(mazeFileText(session.stage));
        session.solution.stageHashes[data_files::StageCount] =
            stageBytesHash(creatureFileText(session.stage));
        session.proven = true;
        setEditorMessage(session, "CLEARED: PROVEN");
    } else {
        setEditorMessage(session, "NOT CLEARED");
    }
    return Phase::Editor;
}

void abandonTestPlay(GameRun& run) {
    if (!run.editor.testPlaying) return;
    run.editor.testPlaying = false;
    endTestStage();
}
