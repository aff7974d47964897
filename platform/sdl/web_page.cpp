// The browser build's side of the page (web/page.js, as Module.page). Every
// wait suspends the game's whole call stack (Asyncify) and resumes it from a
// browser callback, so the game's flow stays one blocking function.
#include "platform/sdl/web_page.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/web_page.h"

namespace {

// The JavaScript below is not C++: clang-format would break it.
// clang-format off
// A hidden page gets no animation frames: a short timer stands in for them,
// so that the game still sees the page hidden and pauses.
EM_ASYNC_JS(void, awaitAnimationFrame, (), {
    await new Promise((resolve) => {
        const timer = setTimeout(resolve, 100);
        requestAnimationFrame(() => {
            clearTimeout(timer);
            resolve();
        });
    });
});

EM_JS(int, pageTouchPadBits, (), {
    return Module.page.touchPadBits();
});

EM_JS(int, pageTouchKeyHeld, (int key), {
    return Module.page.touchKeyHeld(key) ? 1 : 0;
});

EM_JS(int, pageTakeReplayPicked, (), {
    return Module.page.takeReplayPicked() ? 1 : 0;
});

EM_JS(void, pageShowMessage, (const char* message), {
    Module.page.showMessage(UTF8ToString(message));
});

EM_ASYNC_JS(void, awaitPageNewRun, (), {
    await Module.page.runEnded();
});

// A folder that cannot be mounted or read leaves the game without saved
// files, with one line on the console, never without the game.
EM_ASYNC_JS(void, mountIndexedDbFolder, (const char* folder), {
    const path = UTF8ToString(folder);
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
        await new Promise((resolve) => FS.syncfs(true, (error) => {
            if (error) console.warn("Vesk Mirel: cannot read the saved files:", error);
            resolve();
        }));
    } catch (error) {
        console.warn("Vesk Mirel: cannot keep files in this browser:", error);
    }
});

// Saves in the background: the game never waits for IndexedDB.
EM_JS(void, saveIndexedDbFolder, (), {
    FS.syncfs(false, (error) => {
        if (error) console.warn("Vesk Mirel: cannot save the files:", error);
    });
});

// SDL 2.26 disconnects its output node when the device closes but leaves
// the node's handler (it clears its capture node's): an audio process event
// the browser queued before the close would still run, and once another
// device is open (a replay watched straight after a run) call SDL's
// callback on the device SDL has freed. With no handler the event does
// nothing.
EM_JS(void, clearAudioNodeHandler, (), {
    const audio = Module.SDL2 && Module.SDL2.audio;
    if (audio && audio.scriptProcessorNode) audio.scriptProcessorNode.onaudioprocess = null;
});

// 1: play the shared pack, 2: edit the shared stage, else nothing.
EM_JS(int, pageTakeStartRequest, (), {
    return Module.page.takeStartRequest();
});

EM_JS(void, showPageStartFailure, (), {
    Module.page.startFailed();
});
// clang-format on

}  // namespace

void platform::sdl::web::awaitDisplayRefresh() { awaitAnimationFrame(); }

int platform::sdl::web::touchPadBits() { return pageTouchPadBits(); }

bool platform::sdl::web::touchKeyHeld(int key) { return pageTouchKeyHeld(key) != 0; }

// WebGL is missing, or emulated on the processor, on many machines, and buys
// nothing for one 640 x 480 picture a frame.
bool platform::sdl::web::replayPicked() { return pageTakeReplayPicked() != 0; }

void platform::sdl::web::showMessage(const char* message) { pageShowMessage(message); }

void platform::sdl::web::detachAudioNode() { clearAudioNodeHandler(); }

void platform::web::drawThroughCanvas() { SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software"); }

void platform::web::mountPlayerFolder() { mountIndexedDbFolder(PlayerFolder); }

void platform::web::savePlayerFolder() { saveIndexedDbFolder(); }

platform::web::StartRequest platform::web::takeStartRequest() {
    switch (pageTakeStartRequest()) {
    case 1:
        return StartRequest::PlaySharedPack;
    case 2:
        return StartRequest::EditSharedStage;
    default:
        return StartRequest::Normal;
    }
}

void platform::web::awaitNewRun() { awaitPageNewRun(); }

void platform::web::showStartFailure() { showPageStartFailure(); }
