/*
 * Keeps what depends on the session's stage in step with it: the checker's report, the undo
 * history and the proven mark.
 */
#include "features/editor/editor_session.h"

#include <cstdio>
#include <string>

void checkEditedStage(EditorSession& session) {
    const std::string maze = mazeFileText(session.stage);
    const std::string creatures = creatureFileText(session.stage);
    // The checker gets the same text a save would write. The pointers reach into the two strings,
    // which must live until the call returns.
    checkStageFiles(StageFileText{true, maze.data(), maze.size()},
                    StageFileText{true, creatures.data(), creatures.size()}, session.report);
}

void stageEdited(EditorSession& session) {
    recordEdit(session.history, session.stage);
    checkEditedStage(session);
    session.proven = false;
}

void setEditorMessage(EditorSession& session, const char* message) {
    std::snprintf(session.message, sizeof session.message, "%s", message);
}
