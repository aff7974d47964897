// The editor's keys and mouse, read once a frame: arrows (the player's
// direction keys or the pad) move the cursor, repeating while held; Space
// puts the tool at the cursor; W picks a wall (again: the next of its
// pictures), V a vesk, M a mirel, F a flash pickup, X erases; U undoes, Y
// redoes. The left button puts the tool where it is held (one undo step a
// stroke), the right one picks up the tool of the tile under it.
#pragma once

#include "features/editor/editor_session.h"
#include "platform/platform.h"

// The keys the editor reads, in the order of its key bits.
inline constexpr int EditorKeys[] = {
    platform::KeySpace, platform::KeyW,      platform::KeyV,         platform::KeyM,
    platform::KeyF,     platform::KeyX,      platform::KeyU,         platform::KeyY,
    platform::KeyT,     platform::KeyReturn, platform::KeyBackspace, platform::KeyMenu};
constexpr int EditorKeyCount = static_cast<int>(sizeof EditorKeys / sizeof EditorKeys[0]);

// What the editor is asked to do beyond editing: T, Return, Backspace (or the
// browser page's menu button).
enum class EditorCommand { None, TestPlay, Save, Back };

// The keys held on entry are taken as already seen, so the key that opened
// the editor or ended a test-play does nothing more.
void takeHeldInput(EditorSession& session);
EditorCommand readEditorInput(EditorSession& session);
