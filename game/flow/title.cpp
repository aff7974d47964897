#include "game/flow/frame_pacing.h"
#include "game/flow/new_game.h"
#include "game/flow/pause.h"
#include "game/flow/phase_sound.h"
#include "game/flow/phases.h"
#include "game/flow/title_keys.h"
#include "game/load_files.h"
#include "platform/platform.h"

namespace {

// Another pack chosen (or the shipped stages again): the game objects, the
// run's pictures, and the Title's music (when it is another) and picture
// from the files of the stages now played. Returns the picture.
int takeChosenPacksFiles(GameRun& run) {
    setUpNewGame(run);
    loadRunPictures(run);
    const int music = loadSoundFile(data_files::TitleMusic);
    if (music != run.phaseSound) {
        platform::stopSound(run.phaseSound);
        run.phaseSound = music;
        platform::playSound(music, platform::PlayLoop, 1);
    }
    return loadPictureFile(data_files::TitlePicture);
}

// A key of the Title's that opens a screen the run has.
bool opens(bool screenGiven, int key) { return screenGiven && platform::keyDown(key) != 0; }

}  // namespace

// Every Title sets the four game objects and the run's pictures up afresh.
Phase runTitle(GameRun& run) {
    const GameScreens& screens = run.screens;
    setUpNewGame(run);
    loadRunPictures(run);

    platform::clearScreen();
    run.phaseSound = startPhaseSound(data_files::TitleMusic, platform::PlayLoop);
    int titleImage = loadPictureFile(data_files::TitlePicture);
    // The editor asked for before the run (a shared stage to edit) opens as
    // E would.
    if (screens.editor != nullptr && platform::takeEditorRequest()) {
        return Phase::Editor;
    }

    // The start test comes before the frame is drawn, so a start held on
    // entry begins the game at once. S opens Settings, E the editor; R opens
    // Records as it goes down: one held on entry (back from Records) waits to
    // be let go. Left and Right choose a pack. Where Escape opens the pause
    // menu, Escape pressed here quits. The screen is not cleared between
    // frames.
    if (screens.startPackLine != nullptr) screens.startPackLine(screens.context, run);
    bool recordsKeyBefore = opens(screens.records != nullptr, RecordsKey);
    for (;;) {
        const int frameStart = platform::milliseconds();
        if (opens(screens.settings != nullptr, SettingsKey)) {
            return Phase::Settings;
        }
        if (opens(screens.editor != nullptr, EditorKey)) {
            return Phase::Editor;
        }
        const bool recordsKey = opens(screens.records != nullptr, RecordsKey);
        if (recordsKey && !recordsKeyBefore) {
            return Phase::Records;
        }
        recordsKeyBefore = recordsKey;
        if (escapePressedToQuit(run)) {
            return Phase::Quit;
        }
        const int pad = platform::readPad();
        if (pad & platform::PadStart) {
            break;
        }
        if (screens.choosePack != nullptr && screens.choosePack(screens.context, run, pad)) {
            titleImage = takeChosenPacksFiles(run);
        }
        platform::drawImage(0, 0, titleImage, 0);
        if (screens.drawPackLine != nullptr) screens.drawPackLine(screens.context);
        if (quitAfterFrame(run.escape, frameStart)) {
            return Phase::Quit;
        }
    }

    beginFirstStage(run);
    return Phase::StageIntro;
}
