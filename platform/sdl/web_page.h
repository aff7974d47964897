// What the browser build asks of the page around the game (web/page.js):
// the game runs inside the page's canvas, and waiting hands control back to
// the browser. Only the browser build has these.
#pragma once

namespace platform::sdl::web {

// Returns once the page has shown the frame just drawn: at the display's
// next refresh, as a flip waits for the vertical blank on the desktop.
void awaitDisplayRefresh();
// The run ended (Escape held): the page offers a new one and this returns
// when the player asks for it.
void awaitNewRun();
// The game could not start: the page says so in place of the picture.
void showStartFailure();

}  // namespace platform::sdl::web
