// Everything the editor keeps over one run of the game: the stage being made
// with its undo history, the cursor and the tool, the checker's report on
// the stage as it is, and a test-play under way with the run it records.
#pragma once

#include <cstdint>

#include "features/editor/edit_history.h"
#include "features/editor/edited_stage.h"
#include "features/replay/replay_recorder.h"
#include "features/stage_check/stage_faults.h"
#include "game/lettering.h"

constexpr int EditorMessageBytes = 64;

struct EditorSession {
    bool opened;  // the stage has been set up since the program started
    Lettering lettering;
    EditedStage stage;
    EditHistory history;
    int32_t cursorColumn;
    int32_t cursorRow;
    ToolChoice tool;
    StageReport report;  // the checker's findings on `stage`
    // Cleared in test-play since its last change; `solution` is that run.
    bool proven;
    Replay solution;
    bool testPlaying;
    ReplayRecorder recorder;           // the test-play being recorded
    char message[EditorMessageBytes];  // what the last save or test-play said
    // Input as the last frame saw it, for presses and repeats.
    int32_t keysHeld;
    int32_t padHeld;
    int32_t padRepeat;
    int32_t mouseButtons;
    bool strokeChanged;  // the mouse button held has changed the stage
};

// The checker's report on the stage as it is now.
void checkEditedStage(EditorSession& session);
// After an edit: the history and the report follow, and the stage is no
// longer proven.
void stageEdited(EditorSession& session);
void setEditorMessage(EditorSession& session, const char* message);
