// The browser build's side of the page (web/page.js, as Module.page). Every
// wait suspends the game's whole call stack (Asyncify) and resumes it from a
// browser callback, so the game's flow stays one blocking function.
#include "platform/sdl/web_page.h"

#include <emscripten.h>

namespace {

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

EM_ASYNC_JS(void, awaitPageNewRun, (), {
    await Module.page.runEnded();
});

EM_JS(void, showPageStartFailure, (), {
    Module.page.startFailed();
});

}  // namespace

namespace platform::sdl::web {

void awaitDisplayRefresh() { awaitAnimationFrame(); }

void awaitNewRun() { awaitPageNewRun(); }

void showStartFailure() { showPageStartFailure(); }

}  // namespace platform::sdl::web
