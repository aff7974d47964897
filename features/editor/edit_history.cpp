/*
 * Positions count from the oldest state kept and stateAt turns them into ring slots, so forgetting
 * the oldest moves an index and no stage. startHistory has to come first, as the other calls rely
 * on its indices.
 */
#include "features/editor/edit_history.h"

namespace {

EditedStage& stateAt(EditHistory& history, int32_t position) {
    return history.states[(history.oldest + position) % HistorySteps];
}

}  // namespace

void startHistory(EditHistory& history, const EditedStage& stage) {
    history.oldest = 0;
    history.count = 1;
    history.position = 0;
    history.states[0] = stage;
}

void recordEdit(EditHistory& history, const EditedStage& stage) {
    history.count = history.position + 1;
    // With 64 states and oldest at 0, oldest becomes 1 and count 63, and the new state goes to
    // slot (1 + 63) % 64 = 0, the one just given up.
    if (history.count == HistorySteps) {
        history.oldest = (history.oldest + 1) % HistorySteps;
        history.count -= 1;
    }
    stateAt(history, history.count) = stage;
    history.count += 1;
    history.position = history.count - 1;
}

bool undoEdit(EditHistory& history, EditedStage& stage) {
    if (history.position == 0) return false;
    history.position -= 1;
    stage = stateAt(history, history.position);
    return true;
}

bool redoEdit(EditHistory& history, EditedStage& stage) {
    if (history.position + 1 >= history.count) return false;
    history.position += 1;
    stage = stateAt(history, history.position);
    return true;
}
