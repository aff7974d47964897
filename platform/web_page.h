// What the browser program asks of the page around the game (web/page.js).
// The SDL backend's browser build provides it; only that program calls it.
// The page reads the constants here from game_facts.js, which the build
// writes from them (tools/page_facts).
#pragma once

namespace platform::web {

// The player's folder in the browser's file system, kept in IndexedDB.
inline constexpr const char* PlayerFolder = "/vesk-mirel";
// Mounts PlayerFolder and fills it from IndexedDB (what earlier visits
// saved). Called before runGame; returns when it is read.
void mountPlayerFolder();
// Saves PlayerFolder to IndexedDB in the background.
void savePlayerFolder();

// Where the page puts a replay the player picks ("Watch a replay") or drops
// on it (web/replay_files.js). The SDL backend then hands it over as a file dropped on a window is
// (platform::takeDroppedFile).
inline constexpr const char* PickedReplay = "/tmp/picked.replay";

// What the page's address asked the game to start with: a stage from a
// "Share" link (web/share_stage.js) that the player chose to play or to
// edit. The page has then written it into PlayerFolder: as the one-stage
// pack packs/SharedPack/ to play, or into the editor's pack to edit.
enum class StartRequest { Normal, PlaySharedPack, EditSharedStage };
inline constexpr const char* SharedPack = "shared";
// Asks the page once, after mountPlayerFolder; Normal ever after.
StartRequest takeStartRequest();

// Makes the game draw into the page through a 2D canvas, the window's own
// frame buffer. Called before runGame.
void drawThroughCanvas();
// The run ended (Escape held): the page offers a new one and this returns
// when the player asks for it.
void awaitNewRun();
// The game could not start: the page says so in place of the picture.
void showStartFailure();

}  // namespace platform::web
