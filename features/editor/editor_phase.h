// The editor's screen, opened by E on the Title (and by a shared stage to
// edit, asked for before the run): the session keeps the stage from one
// visit to the next within the run.
#pragma once

#include "features/editor/editor_session.h"
#include "game/flow/phases.h"

// Edits the stage frame by frame until Backspace (the Title) or T (a
// test-play that passes the checker: its Stage intro).
Phase runEditor(EditorSession& session, GameRun& run);
