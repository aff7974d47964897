/*
 * Runs the editor's frame loop: read the input, carry out its command, draw, then pace the frame.
 * openEditor comes first and readies the session along with the run's map and creatures, which the
 * drawing uses. Each way out returns the phase to follow, while a save or a refused test-play
 * stays in the loop and shows its message in the same frame.
 */
#include "features/editor/editor_phase.h"

#include "features/editor/editor_files.h"
#include "features/editor/editor_input.h"
#include "features/editor/editor_view.h"
#include "features/editor/test_play.h"
#include "game/flow/frame_pacing.h"
#include "game/flow/phases.h"
#include "platform/platform.h"

namespace {

// The first visit takes the stage saved in the editor's pack, or starts
// from bare floor; later visits find the stage as they left it.
void openEditor(EditorSession& session, GameRun& run) {
    session.lettering.load();
    run.map.initialise();
    run.creatures.construct();
    if (session.opened) return;
    // Cleared before loading, because a failed load leaves the stage as it was and that must be
    // bare floor.
    clearStage(session.stage);
    const bool loaded = loadEditorPack(session.stage);
    // Comes after the load, so the history begins with the stage the player first sees.
    startHistory(session.history, session.stage);
    session.cursorColumn = 0;
    session.cursorRow = 0;
    session.tool = ToolChoice{EditorTool::Wall, 1};
    session.proven = false;
    session.strokeChanged = false;
    setEditorMessage(session, loaded ? "YOUR SAVED STAGE" : "A NEW STAGE");
    checkEditedStage(session);
    session.opened = true;
}

void save(EditorSession& session) {
    std::string message;
    // The result is not needed, as the message is set on success and failure alike.
    saveEditorPack(session, message);
    setEditorMessage(session, message.c_str());
}

}  // namespace

Phase runEditor(EditorSession& session, GameRun& run) {
    platform::stopSound(run.phaseSound);
    openEditor(session, run);
    takeHeldInput(session);
    for (;;) {
        const int frameStart = platform::milliseconds();
        switch (readEditorInput(session)) {
        case EditorCommand::TestPlay:
            if (beginTestPlay(session, run)) return Phase::StageIntro;
            break;
        case EditorCommand::Save:
            save(session);
            break;
        case EditorCommand::Back:
            return Phase::Title;
        case EditorCommand::None:
            break;
        }
        platform::clearScreen();
        drawEditor(session, run);
        if (quitAfterFrame(run.escape, frameStart)) {
            return Phase::Quit;
        }
    }
}
