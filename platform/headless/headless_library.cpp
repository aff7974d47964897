// Starting and ending the headless platform, and putting it back to its first
// state between tests. The window settings have no window to act on: they
// are only noted.
#include <cstdio>

#include "platform/common/drawing_state.h"
#include "platform/core.h"
#include "platform/headless/headless_state.h"
#include "platform/platform.h"

void platform::setWindowTitle(const char*) {}
void platform::setScreenMode(int, int, int, int) {}
void platform::setWindowMode(int windowed) {
    headless::internal::state().fullScreen = windowed == 0;
}
void platform::setWindowScale(int scale) { headless::internal::state().windowScale = scale; }
void platform::setFullScreen(int on) { headless::internal::state().fullScreen = on != 0; }
int platform::fullScreen() { return headless::internal::state().fullScreen ? 1 : 0; }
int headless::windowScale() { return internal::state().windowScale; }

int platform::startLibrary() {
    if (headless::internal::state().startFails) {
        std::fputs("Vesk Mirel: the headless platform was told not to start\n", stderr);
        return -1;
    }
    return 0;
}

void platform::endLibrary() { core::releaseAll(); }

// Everything runs on the one game thread: there is no audio thread to keep out.
void platform::core::lockAudio() {}
void platform::core::unlockAudio() {}

void headless::setStartFails(bool fails) { internal::state().startFails = fails; }

void headless::reset() {
    platform::core::releaseAll();
    platform::core::setDrawingSkipped(false);
    platform::common::resetDrawingState();
    internal::state() = internal::State{};
    platform::takeEditorRequest();
}

void headless::setDrawingSkipped(bool skipped) { platform::core::setDrawingSkipped(skipped); }
