/*
 * Runs the game with the feature screens plugged in as plain functions. One Screens object, local
 * to runWholeGame, is the context they share: the callbacks that need state cast the pointer back
 * and hand over to their feature. The editor screen and the test-play hooks work on the same
 * EditorSession.
 */
#include "app/whole_game.h"

#include <memory>

#include "app/player_keep.h"
#include "features/editor/editor_phase.h"
#include "features/editor/test_play.h"
#include "features/packs/pack_chooser.h"
#include "features/scores/records.h"
#include "features/settings/apply_settings.h"
#include "features/settings/settings_screen.h"
#include "game/flow/hook_chain.h"

namespace {

// What the screens keep over one run.
struct Screens {
    PlayerKeep& keep;
    EditorSession& editor;
    PackChooser packChooser;
};

// Unchecked cast: the context must be the Screens address put into setup.screens.
Screens& screensOf(void* context) { return *static_cast<Screens*>(context); }

SettingsScreenKeep settingsKeep(Screens& screens) {
    return SettingsScreenKeep{screens.keep.settings, screens.keep.highScore};
}

Phase openSettings(void* context, GameRun& run) {
    return runSettings(settingsKeep(screensOf(context)), run);
}

bool openSettingsFromPause(void* context, GameRun& run) {
    return runSettingsScreen(settingsKeep(screensOf(context)), run, SettingsOpened::FromPause);
}

Phase openRecords(void*, GameRun& run) { return runRecords(run); }

Phase openEditor(void* context, GameRun& run) { return runEditor(screensOf(context).editor, run); }

void startPackLine(void* context, GameRun& run) {
    screensOf(context).packChooser = startPackChooser(run);
}

bool choosePack(void* context, GameRun& run, int pad) {
    return choosePackBy(screensOf(context).packChooser, pad, run);
}

void showPackLine(void* context) { drawPackLine(screensOf(context).packChooser); }

}  // namespace

int runWholeGame(int windowMode, const GameHooks* hooks, int32_t highScore, PlayerKeep* keep) {
    // Stands in when no keep is given, so that the reference below is bound either way.
    PlayerKeep defaults;
    PlayerKeep& kept = keep != nullptr ? *keep : defaults;
    // The editor's stage and history stay from one visit to the next within
    // the run. Kept off the stack, which is small in the browser; a run
    // starts it unopened.
    const auto editor = std::make_unique<EditorSession>();
    Screens screens{kept, *editor, PackChooser{}};
    // The editor observes its test-plays before the run's own observers.
    HookChain chain{testPlayHooks(*editor), hooks != nullptr ? *hooks : GameHooks{}};
    // The setup takes this object's address, so it has to outlive runGame.
    const GameHooks chained = chainedHooks(chain);

    GameSetup setup;
    setup.windowMode = windowMode;
    setup.hooks = &chained;
    setup.highScore = highScore;
    setup.escape = escapeRoleOf(kept.settings.settings);
    setup.windowScale = kept.settings.settings.windowScale;
    // Filled by position: openSettings, openRecords and openEditor share one signature, so two
    // swapped would still compile and open the wrong screen.
    setup.screens = GameScreens{&screens,    &openSettings,          &openRecords,
                                &openEditor, &openSettingsFromPause, &startPackLine,
                                &choosePack, &showPackLine};
    const int result = runGame(setup);
    // Needs the session alive, so it runs before the unique_ptr frees it on return.
    abandonTestPlay(*editor);
    return result;
}
