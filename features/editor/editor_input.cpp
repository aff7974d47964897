/*
 * Turns keys, pad and mouse into edits of the session and at most one command a frame. A press is
 * what is held now but was not in the frame before, so takeHeldInput must fill the session's input
 * fields before the first readEditorInput. Within a frame the directions move the cursor, then the
 * mouse acts, then come the tool keys, the put key, undo and redo. Commands are looked at last, so
 * a save or test-play takes in the edits of its own frame.
 */
#include "features/editor/editor_input.h"

#include "platform/platform.h"

namespace {

// The bits of EditorKeys, one each in its order.
enum KeyBit {
    PutKey,
    WallKey,
    VeskKey,
    MirelKey,
    PickupKey,
    EraseKey,
    UndoKey,
    RedoKey,
    TestKey,
    SaveKey,
    BackKey,
    MenuKey,  // the browser page's menu button: back, as Backspace
    KeyBits
};
// Stops the build when a key is added to only one of the two lists. Their order is not compared,
// so it has to be kept by hand.
static_assert(sizeof EditorKeys / sizeof EditorKeys[0] == KeyBits);

constexpr int Directions =
    platform::PadUp | platform::PadDown | platform::PadLeft | platform::PadRight;
constexpr int RepeatAfter = 15;  // frames a direction is held before it repeats
constexpr int RepeatEvery = 4;

int32_t keysNow() {
    int32_t bits = 0;
    for (int i = 0; i < KeyBits; ++i) {
        if (platform::keyDown(EditorKeys[i])) bits |= 1 << i;
    }
    return bits;
}

void moveCursor(EditorSession& session, int pad) {
    if (pad & platform::PadLeft) session.cursorColumn -= 1;
    if (pad & platform::PadRight) session.cursorColumn += 1;
    if (pad & platform::PadUp) session.cursorRow -= 1;
    if (pad & platform::PadDown) session.cursorRow += 1;
    // MapTiles is added first because % keeps the sign of a negative number: a step left from
    // column 0 gives (-1 + 15) % 15 = 14, the far edge.
    session.cursorColumn = (session.cursorColumn + MapTiles) % MapTiles;
    session.cursorRow = (session.cursorRow + MapTiles) % MapTiles;
}

void readDirections(EditorSession& session) {
    const int pad = platform::readPad() & Directions;
    const int pressed = pad & ~session.padHeld;
    // Counts the frames since the set of held directions last changed; any change, even letting go
    // of one of two, starts it again from 0.
    session.padRepeat = pad == session.padHeld ? session.padRepeat + 1 : 0;
    session.padHeld = pad;
    if (pressed != 0) {
        // Only the new direction moves at once: pressing Up while Left is held steps up, not
        // diagonally. Held unchanged, the whole pad moves again at counts 15, 19, 23 and so on.
        moveCursor(session, pressed);
    } else if (pad != 0 && session.padRepeat >= RepeatAfter &&
               (session.padRepeat - RepeatAfter) % RepeatEvery == 0) {
        moveCursor(session, pad);
    }
}

void pickTool(EditorSession& session, EditorTool tool) {
    // The picture advances only when the wall is already the tool, so coming back from another
    // tool keeps the last one. 1 becomes 2, and 11 becomes 11 % 11 + 1 = 1, never 0, which is
    // floor.
    if (tool == EditorTool::Wall && session.tool.tool == EditorTool::Wall) {
        session.tool.wallPicture = session.tool.wallPicture % WallPictures + 1;
    }
    session.tool.tool = tool;
}

void stepHistory(EditorSession& session, bool forward) {
    const bool moved = forward ? redoEdit(session.history, session.stage)
                               : undoEdit(session.history, session.stage);
    // The history has already moved here, so stageEdited, which would record a new edit, is not
    // used; its other two steps are done below.
    if (!moved) return;
    checkEditedStage(session);
    session.proven = false;
}

// A stroke's changes are checked as they come and become one undo step when
// the button is let go.
void readMouse(EditorSession& session) {
    const platform::MouseState mouse = platform::readMouse();
    const int pressed = mouse.buttons & ~session.mouseButtons;
    // Tested in pixels, since division rounds toward zero and would turn x = -1 into column 0.
    const bool onMaze = mouse.x >= 0 && mouse.x < FieldSize && mouse.y >= 0 && mouse.y < FieldSize;
    const int32_t column = mouse.x / TileSize;
    const int32_t row = mouse.y / TileSize;
    if (onMaze && (mouse.buttons & platform::MouseLeft)) {
        session.cursorColumn = column;
        session.cursorRow = row;
        // Runs on each frame the button is held, so a drag paints tile after tile, and a tile that
        // does not change is not checked again.
        if (applyTool(session.stage, column, row, session.tool)) {
            session.strokeChanged = true;
            session.proven = false;
            checkEditedStage(session);
        }
    } else if (onMaze && (pressed & platform::MouseRight)) {
        session.cursorColumn = column;
        session.cursorRow = row;
        session.tool = toolFor(session.stage, column, row, session.tool);
    }
    // Stands outside the maze test, so a stroke let go beyond the maze is still recorded.
    if (!(mouse.buttons & platform::MouseLeft) && session.strokeChanged) {
        session.strokeChanged = false;
        stageEdited(session);
    }
    session.mouseButtons = mouse.buttons;
}

}  // namespace

void takeHeldInput(EditorSession& session) {
    session.keysHeld = keysNow();
    session.padHeld = platform::readPad() & Directions;
    session.padRepeat = 0;
    session.mouseButtons = platform::readMouse().buttons;
}

EditorCommand readEditorInput(EditorSession& session) {
    const int32_t held = keysNow();
    const int32_t pressed = held & ~session.keysHeld;
    session.keysHeld = held;
    readDirections(session);
    readMouse(session);
    if (pressed & (1 << WallKey)) pickTool(session, EditorTool::Wall);
    if (pressed & (1 << VeskKey)) pickTool(session, EditorTool::Vesk);
    if (pressed & (1 << MirelKey)) pickTool(session, EditorTool::Mirel);
    if (pressed & (1 << PickupKey)) pickTool(session, EditorTool::Pickup);
    if (pressed & (1 << EraseKey)) pickTool(session, EditorTool::Erase);
    if ((pressed & (1 << PutKey)) &&
        applyTool(session.stage, session.cursorColumn, session.cursorRow, session.tool)) {
        stageEdited(session);
    }
    if (pressed & (1 << UndoKey)) stepHistory(session, false);
    if (pressed & (1 << RedoKey)) stepHistory(session, true);
    // When several command keys go down in one frame, a test-play wins over a save and a save over
    // going back.
    if (pressed & (1 << TestKey)) return EditorCommand::TestPlay;
    if (pressed & (1 << SaveKey)) return EditorCommand::Save;
    if (pressed & (1 << BackKey | 1 << MenuKey)) return EditorCommand::Back;
    return EditorCommand::None;
}
