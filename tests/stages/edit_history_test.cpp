// The editor's undo and redo over its fixed ring: each row a sequence of
// edits (a tile set to a wall picture), undos and redos, and the wall left
// at the tile and whether the last undo or redo moved.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "features/editor/edit_history.h"

namespace {

struct HistoryCase {
    const char* name;
    // 'e' an edit (the next wall picture, 1, 2, ... at tile (0,0)), 'u' undo,
    // 'r' redo, 'E' HistorySteps edits.
    const char* moves;
    int wall;        // the tile's maze value after them
    bool lastMoved;  // the last undo or redo changed the stage
};

constexpr HistoryCase Cases[] = {
    {"nothing to undo", "u", 0, false},
    {"one edit undone", "eu", 0, true},
    {"undone and redone", "eeur", 2, true},
    {"nothing to redo", "eer", 2, false},
    {"redo past the newest", "eeuurrr", 2, false},
    {"an edit forgets the undone", "eeeuuer", 4 % 12, false},
    {"undo to the first state", "eeeuuu", 0, true},
    {"the oldest state is forgotten when full", "Eu", 63 % 12, true},
};

class EditHistoryCase : public testing::TestWithParam<HistoryCase> {};

TEST_P(EditHistoryCase, LeavesTheStageAsUndoAndRedoSay) {
    const HistoryCase& row = GetParam();
    static EditHistory history;
    EditedStage stage;
    clearStage(stage);
    startHistory(history, stage);
    int edits = 0;
    bool moved = false;
    auto edit = [&] {
        edits += 1;
        stage.maze[0][0] = static_cast<int8_t>(edits % 12);
        recordEdit(history, stage);
    };
    for (const char* move = row.moves; *move != '\0'; ++move) {
        switch (*move) {
        case 'e':
            edit();
            break;
        case 'E':
            for (int i = 0; i < HistorySteps; ++i) edit();
            break;
        case 'u':
            moved = undoEdit(history, stage);
            break;
        case 'r':
            moved = redoEdit(history, stage);
            break;
        }
    }
    EXPECT_EQ(stage.maze[0][0], row.wall);
    EXPECT_EQ(moved, row.lastMoved);
}

TEST(EditHistory, UndoesNoFurtherThanTheRingHolds) {
    static EditHistory history;
    EditedStage stage;
    clearStage(stage);
    startHistory(history, stage);
    for (int i = 1; i <= HistorySteps + 10; ++i) {
        stage.maze[0][0] = static_cast<int8_t>(i % 12);
        recordEdit(history, stage);
    }
    int undos = 0;
    while (undoEdit(history, stage)) undos += 1;
    EXPECT_EQ(undos, HistorySteps - 1);
    EXPECT_EQ(stage.maze[0][0], (10 + 1) % 12);
}

INSTANTIATE_TEST_SUITE_P(Moves, EditHistoryCase, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<HistoryCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
