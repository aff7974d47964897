// The editor's undo and redo: the last HistorySteps states of the stage in a
// fixed ring. An edit after an undo forgets the states that were undone; the
// oldest state is forgotten when the ring is full.
#pragma once

#include <cstdint>

#include "features/editor/edited_stage.h"

constexpr int32_t HistorySteps = 64;

struct EditHistory {
    EditedStage states[HistorySteps];
    int32_t oldest;    // ring index of the oldest state kept
    int32_t count;     // states kept, 1..HistorySteps
    int32_t position;  // the current state, 0..count - 1 from the oldest
};

// The stage as it is now becomes the only state.
void startHistory(EditHistory& history, const EditedStage& stage);
// The stage after an edit becomes the current state.
void recordEdit(EditHistory& history, const EditedStage& stage);
// Each puts the state before (after) the current one into `stage`; false,
// and the stage untouched, when there is none.
bool undoEdit(EditHistory& history, EditedStage& stage);
bool redoEdit(EditHistory& history, EditedStage& stage);
