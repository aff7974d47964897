#include "game/flow/pause_menu.h"

#include "game/flow/frame_pacing.h"
#include "game/flow/menu_input.h"
#include "game/flow/plain_drawing.h"
#include "game/lettering.h"
#include "game/timing_and_layout.h"
#include "platform/platform.h"

namespace {

constexpr const char* Choices[] = {"RESUME", "SETTINGS", "QUIT TO TITLE", "QUIT"};
constexpr int ChoiceCount = 4;
constexpr int MenuCentre = FieldSize / 2;
constexpr int MenuTop = PausedY + PausedHeight + 16;
constexpr int ChoiceStep = 16;
constexpr int BoxHalfWidth = 80;
constexpr int BoxMargin = 8;

void drawMenu(const Lettering& letters, int chosen, int black, int grey) {
    const int boxBottom = MenuTop + ChoiceCount * ChoiceStep + BoxMargin;
    platform::drawBox(MenuCentre - BoxHalfWidth, MenuTop - BoxMargin, MenuCentre + BoxHalfWidth,
                      boxBottom, black, 1);
    platform::drawBox(MenuCentre - BoxHalfWidth, MenuTop - BoxMargin, MenuCentre + BoxHalfWidth,
                      boxBottom, grey, 0);
    for (int choice = 0; choice < ChoiceCount; ++choice) {
        letters.drawCentred(MenuCentre, MenuTop + choice * ChoiceStep, Choices[choice],
                            choice == chosen ? Ink::Yellow : Ink::White);
    }
}

// Quit to title: the key that chose it is used up here, once let go, so
// that the Title does not take it as Start. True when the window closed.
bool closedWhileKeysHeld(const Lettering& letters, int chosen, int black, int grey) {
    while (menuKeysHeld()) {
        const int frameStart = platform::milliseconds();
        platform::restoreScreen();
        drawMenu(letters, chosen, black, grey);
        if (closedAfterFrame(frameStart)) return true;
    }
    return false;
}

}  // namespace

// The paused picture is kept and drawn again under the menu every frame,
// and after the Settings screen has covered it.
AfterPause runPauseMenu(GameRun& run) {
    const PlainDrawing plain;
    Lettering letters;
    letters.load();
    const int grey = platform::colourOf(160, 160, 160);
    platform::keepScreen();
    MenuInput input;
    int chosen = 0;
    for (;;) {
        const int frameStart = platform::milliseconds();
        const MenuPresses presses = readMenuPresses(input);
        if (presses.escape) break;
        if (presses.pad & platform::PadUp) chosen = (chosen + ChoiceCount - 1) % ChoiceCount;
        if (presses.pad & platform::PadDown) chosen = (chosen + 1) % ChoiceCount;
        if (presses.pad & platform::PadStart) {
            if (chosen == 0) break;
            if (chosen == 2) {
                const bool closed = closedWhileKeysHeld(letters, chosen, run.black, grey);
                return closed ? AfterPause::Quit : AfterPause::Title;
            }
            if (chosen == 3) return AfterPause::Quit;
            // Settings, when the run has the screen.
            const GameScreens& screens = run.screens;
            if (screens.pauseSettings != nullptr) {
                if (screens.pauseSettings(screens.context, run)) return AfterPause::Quit;
                input = MenuInput{};
            }
        }
        platform::restoreScreen();
        drawMenu(letters, chosen, run.black, grey);
        if (closedAfterFrame(frameStart)) return AfterPause::Quit;
    }
    platform::restoreScreen();
    return AfterPause::Play;
}
