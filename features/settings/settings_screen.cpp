/*
 * Runs the Settings screen in its own frame loop: step takes the frame's input, then draw paints
 * the whole screen from the Screen state. Screen::waiting decides what a press means, and await
 * changes it, clearing old input as it does so. A change is written straight into the store's
 * settings and then handed to the running game by applyRow. The file is written once, after the
 * loop, and only if the settings differ from a copy taken at the start.
 */
#include "features/settings/settings_screen.h"

#include <string>

#include "features/settings/apply_settings.h"
#include "features/settings/screen_keys.h"
#include "features/settings/settings_rows.h"
#include "game/flow/frame_pacing.h"
#include "game/flow/menu_input.h"
#include "game/flow/plain_drawing.h"
#include "game/lettering.h"
#include "game/load_files.h"
#include "platform/platform.h"

namespace {

constexpr int HeadingY = 32;
// The 15 rows run from y 72 to 72 + 14 * 20 = 352, which leaves one free row step before the
// prompt at 392. More rows need these numbers changed.
constexpr int RowsTop = 72;
constexpr int RowStep = 20;
constexpr int MarkerX = 72;
constexpr int LabelX = 88;
constexpr int ValueX = 272;
constexpr int SecondKeyX = 448;
constexpr int PromptY = 392;
constexpr int HelpY = 440;
constexpr int ScreenCentre = 320;

// What the next press is for. Nothing is plain menu movement; in the other states Escape cancels
// the wait instead of closing the screen.
enum class Waiting { Nothing, Key, PadButton, ResetAnswer };

// The state of one visit to the screen. runSettingsScreen fills it by position, so a new or moved
// field must be matched in that list. The references belong to the caller and must outlive the
// visit.
struct Screen {
    GameRun& run;
    SettingsStore& store;
    KeptHighScore& highScore;
    SettingsOpened from;
    Lettering letters;
    int row = 0;
    int slot = 0;  // the first or second key of a key row
    Waiting waiting = Waiting::Nothing;
    int onlyKeyOf = -1;  // the action whose only key was just pressed, or -1
    MenuInput input;
    bool closing = false;
    const char* readBy = nullptr;  // the screen whose own key was just pressed, or null
    std::string refusedKey;
};

SettingsRow current(const Screen& screen) { return static_cast<SettingsRow>(screen.row); }

// Brings the running game in line with a setting that has just changed; the settings must already
// hold the new value. The switch names every row and has no default, so a new row needs a case
// here.
void applyRow(Screen& screen, SettingsRow row) {
    const Settings& settings = screen.store.settings;
    switch (row) {
    case SettingsRow::WindowScale:
        platform::setWindowScale(settings.windowScale);
        return;
    case SettingsRow::FullScreen:
        platform::setFullScreen(settings.fullScreen == FullScreen::On ? 1 : 0);
        return;
    case SettingsRow::Escape:
        screen.run.escape = escapeRoleOf(settings);
        return;
    case SettingsRow::EffectsVolume:
        applyPlayerSettings(settings);
        // Heard at once: one of the effects at the new level.
        platform::playSound(loadSoundFile(data_files::CatchSound), platform::PlayOnce, 1);
        return;
    case SettingsRow::KeyUp:
    case SettingsRow::KeyDown:
    case SettingsRow::KeyLeft:
    case SettingsRow::KeyRight:
    case SettingsRow::KeyStart:
    case SettingsRow::KeyPause:
    case SettingsRow::PadStart:
    case SettingsRow::PadPause:
    case SettingsRow::MusicVolume:
        applyPlayerSettings(settings);
        return;
    case SettingsRow::ResetHighScore:
    case SettingsRow::Back:
        return;
    }
}

// A new wait or none: keys held now count only once they are pressed again,
// and a key or button pressed before it is forgotten.
void await(Screen& screen, Waiting waiting) {
    screen.waiting = waiting;
    // Both refusals are cleared, so that the next prompt starts with its plain question.
    screen.onlyKeyOf = -1;
    screen.readBy = nullptr;
    screen.input = MenuInput{};
    platform::takePressedKey();
    platform::takePressedPadButton();
}

// The high score is held in the kept record, in the run's carried value and in the panel. All
// three are cleared together, or the old score would live on in one of them.
void resetHighScore(Screen& screen) {
    GameRun& run = screen.run;
    forgetHighScore(screen.highScore);
    run.carriedHighScore = 0;
    run.panel.highScore = 0;
}

// Start on the chosen row. Rows that need an answer begin a wait; a row with steps moves one step
// on, just as Right does. stepSetting comes last because it returns false for rows without steps.
void choose(Screen& screen) {
    const SettingsRow row = current(screen);
    if (rowAction(row) >= 0) {
        await(screen, Waiting::Key);
    } else if (row == SettingsRow::PadStart || row == SettingsRow::PadPause) {
        await(screen, Waiting::PadButton);
    } else if (row == SettingsRow::ResetHighScore) {
        // From the pause menu Start does nothing here, and highScoreValue shows where to go
        // instead of the score.
        if (screen.from == SettingsOpened::FromTitle) await(screen, Waiting::ResetAnswer);
    } else if (row == SettingsRow::Back) {
        screen.closing = true;
    } else if (stepSetting(screen.store.settings, row, 1, platform::fullScreen() != 0)) {
        applyRow(screen, row);
    }
}

void moveOrChange(Screen& screen, int pad) {
    // Adding 14 instead of taking 1 away keeps the remainder from going negative: from row 0, (0 +
    // 14) % 15 is 14, the last row.
    if (pad & platform::PadUp) screen.row = (screen.row + SettingsRowCount - 1) % SettingsRowCount;
    if (pad & platform::PadDown) screen.row = (screen.row + 1) % SettingsRowCount;
    // Left and Right together cancel out to 0.
    const int step = (pad & platform::PadRight ? 1 : 0) - (pad & platform::PadLeft ? 1 : 0);
    // Read after the move, so Left, Right or Start in the same frame act on the new row.
    const SettingsRow row = current(screen);
    if (step != 0 && rowAction(row) >= 0) {
        // The slot is kept when the row changes, so it also picks the key on the next key row.
        screen.slot = step > 0 ? 1 : 0;
    } else if (step != 0 &&
               stepSetting(screen.store.settings, row, step, platform::fullScreen() != 0)) {
        applyRow(screen, row);
    }
    if (pad & platform::PadStart) choose(screen);
}

// Offers a pressed key to the chosen key row, which must be one since its action is used as an
// index. A refused key leaves the state at Waiting::Key with the reason stored for prompt; an
// accepted one is applied and ends the wait.
void takeKey(Screen& screen, const std::string& key) {
    const int action = rowAction(current(screen));
    screen.readBy = screenReadingKey(action, key);
    screen.refusedKey = key;
    if (screen.readBy != nullptr) return;  // still waiting for another key
    screen.onlyKeyOf = bindKeyWithSwap(screen.store.settings, action, screen.slot, key);
    if (screen.onlyKeyOf >= 0) return;  // still waiting for another key
    applyRow(screen, current(screen));
    await(screen, Waiting::Nothing);
}

void step(Screen& screen) {
    // All three inputs are taken in every state, so a press that the current state has no use for
    // is not left for a later one.
    const MenuPresses presses = readMenuPresses(screen.input);
    const std::string key = platform::takePressedKey();
    const std::string button = platform::takePressedPadButton();
    // Escape may arrive as a menu press or as a key name. It is tested before the key is used, so
    // this screen never binds Escape to an action.
    const bool cancel = presses.escape || key == "Escape";
    switch (screen.waiting) {
    case Waiting::Nothing:
        if (presses.escape) {
            screen.closing = true;
        } else {
            moveOrChange(screen, presses.pad);
        }
        return;
    case Waiting::Key:
        if (cancel) {
            await(screen, Waiting::Nothing);
        } else if (!key.empty()) {
            takeKey(screen, key);
        }
        return;
    case Waiting::PadButton:
        if (cancel) {
            await(screen, Waiting::Nothing);
        } else if (!button.empty()) {
            // Only the two pad rows start this wait, so a row that is not PadPause is PadStart.
            bindPadButtonWithSwap(screen.store.settings, current(screen) == SettingsRow::PadPause,
                                  button);
            applyRow(screen, current(screen));
            await(screen, Waiting::Nothing);
        }
        return;
    case Waiting::ResetAnswer:
        if (cancel) {
            await(screen, Waiting::Nothing);
        } else if (presses.pad & platform::PadStart) {
            resetHighScore(screen);
            await(screen, Waiting::Nothing);
        }
        return;
    }
}

// The line under the rows. While a wait is on it asks the question or tells why a key was refused;
// otherwise it tells what the chosen row reacts to.
std::string prompt(const Screen& screen) {
    const SettingsRow row = current(screen);
    switch (screen.waiting) {
    case Waiting::Key:
        // This reason goes first because takeKey sets readBy anew for each key, while onlyKeyOf
        // can still hold an earlier refusal when it returns early.
        if (screen.readBy != nullptr) {
            return screen.refusedKey + " IS THE " + screen.readBy + "'S OWN KEY";
        }
        if (screen.onlyKeyOf >= 0) {
            // The action number is also the row number, as the key rows stand first in
            // SettingsRow.
            return "THAT IS THE ONLY KEY FOR " +
                   std::string(rowLabel(static_cast<SettingsRow>(screen.onlyKeyOf)));
        }
        return "PRESS THE KEY FOR " + std::string(rowLabel(row));
    case Waiting::PadButton:
        return "PRESS THE PAD BUTTON FOR " +
               std::string(row == SettingsRow::PadPause ? "PAUSE" : "START");
    case Waiting::ResetAnswer:
        return "RESET THE HIGH SCORE? START: YES  ESCAPE: NO";
    case Waiting::Nothing:
        break;
    }
    if (rowAction(row) >= 0) return "START: NEW KEY   LEFT/RIGHT: FIRST OR SECOND";
    if (row == SettingsRow::PadStart || row == SettingsRow::PadPause) return "START: NEW BUTTON";
    if (row == SettingsRow::ResetHighScore || row == SettingsRow::Back) return "START";
    return "LEFT/RIGHT: CHANGE";
}

std::string highScoreValue(const Screen& screen) {
    if (screen.from == SettingsOpened::FromPause) return "FROM THE TITLE";
    return std::to_string(screen.highScore.highScore);
}

void drawRow(const Screen& screen, int index) {
    const SettingsRow row = static_cast<SettingsRow>(index);
    const bool chosen = index == screen.row;
    const int y = RowsTop + index * RowStep;
    const Ink ink = chosen ? Ink::Yellow : Ink::White;
    if (chosen) screen.letters.draw(MarkerX, y, ">", Ink::Yellow);
    screen.letters.draw(LabelX, y, rowLabel(row), ink);
    const Settings& settings = screen.store.settings;
    const int action = rowAction(row);
    if (action >= 0) {
        for (int slot = 0; slot < KeysPerAction; ++slot) {
            const bool none = settings.keys[action][slot].empty();
            // The chosen place is yellow even when it is empty, so the marker stays visible on a
            // "-"; other empty places are grey.
            const Ink keyInk = chosen && slot == screen.slot ? Ink::Yellow
                               : none                        ? Ink::Grey
                                                             : Ink::White;
            screen.letters.draw(slot == 0 ? ValueX : SecondKeyX, y,
                                keyName(settings, action, slot).c_str(), keyInk);
        }
        return;
    }
    if (row == SettingsRow::ResetHighScore) {
        screen.letters.draw(ValueX, y, highScoreValue(screen).c_str(),
                            screen.from == SettingsOpened::FromPause ? Ink::Grey : ink);
        return;
    }
    // BACK ends up here too: it has no setting, so rowValue gives an empty text.
    screen.letters.draw(ValueX, y, rowValue(settings, row, platform::fullScreen() != 0).c_str(),
                        ink);
}

void draw(const Screen& screen) {
    platform::clearScreen();
    screen.letters.drawCentred(ScreenCentre, HeadingY, "SETTINGS", Ink::Yellow);
    for (int index = 0; index < SettingsRowCount; ++index) drawRow(screen, index);
    const Ink promptInk = screen.waiting == Waiting::Nothing ? Ink::Grey : Ink::Yellow;
    screen.letters.drawCentred(ScreenCentre, PromptY, prompt(screen).c_str(), promptInk);
    screen.letters.drawCentred(
        ScreenCentre, HelpY,
        screen.waiting == Waiting::Nothing ? "UP/DOWN: CHOOSE   ESCAPE: BACK" : "ESCAPE: CANCEL",
        Ink::Grey);
}

}  // namespace

// Handles one visit from opening to closing, whoever opened it. The settings are saved even when
// the window was closed during the visit.
bool runSettingsScreen(const SettingsScreenKeep& keep, GameRun& run, SettingsOpened from) {
    const PlainDrawing plain;
    Screen screen{run, keep.settings, keep.highScore, from,    Lettering{},  0, 0, Waiting::Nothing,
                  -1,  MenuInput{},   false,          nullptr, std::string()};
    screen.letters.load();
    // A full copy, since the edits go straight into the store. A volume taken from 10 to 9 and
    // back compares equal and writes no file.
    const Settings opened = screen.store.settings;
    // Drops the presses that led here, so they do not act on the first row.
    await(screen, Waiting::Nothing);
    bool closed = false;
    while (!closed && !screen.closing) {
        const int frameStart = platform::milliseconds();
        step(screen);
        draw(screen);
        closed = closedAfterFrame(frameStart);
    }
    if (screen.store.settings != opened) saveSettings(screen.store);
    // The key that closed the screen does nothing after it.
    while (!closed && menuKeysHeld()) {
        const int frameStart = platform::milliseconds();
        // Only drawing goes on here; step is not called, so held keys can change nothing more.
        draw(screen);
        closed = closedAfterFrame(frameStart);
    }
    return closed;
}

Phase runSettings(const SettingsScreenKeep& keep, GameRun& run) {
    if (runSettingsScreen(keep, run, SettingsOpened::FromTitle)) return Phase::Quit;
    while (platform::keyDown(SettingsKey)) {
        // Each pass is a frame of its own, so the wait keeps the frame's pace and still notices
        // the window closing.
        if (closedAfterFrame(platform::milliseconds())) return Phase::Quit;
    }
    return Phase::Title;
}
