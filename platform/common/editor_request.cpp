// Whether the editor was asked for from outside the game: one flag, set by
// the program before a run and taken by the Title.
#include "platform/platform.h"

namespace platform {
namespace {

bool editorAsked = false;

}  // namespace

void askForEditor() { editorAsked = true; }

bool takeEditorRequest() {
    const bool asked = editorAsked;
    editorAsked = false;
    return asked;
}

}  // namespace platform
