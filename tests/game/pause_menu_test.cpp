// The pause menu that Escape opens with `escape = menu`: drawn over the
// paused game with the chosen line in yellow, and each choice doing what it
// says. Escape pressed in Play opens it; the pad's presses choose. The
// browser page's menu button opens it whatever Escape does, and resumes
// as Escape does.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/player_keep.h"
#include "app/whole_game.h"
#include "game/flow/game_flow.h"
#include "game/timing_and_layout.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace game_test {
namespace {

constexpr long EscapeAtFrame = 50;
constexpr long LastFrame = 120;  // the run is stopped here if play goes on
constexpr int Up = platform::PadUp;
constexpr int Down = platform::PadDown;
constexpr int Start = platform::PadStart;
constexpr int Esc = -1;   // a press of Escape instead of a pad bit
constexpr int Menu = -2;  // a press of the page's menu button

struct MenuCase {
    const char* name;
    std::vector<int> presses;  // one per menu frame, each let go the frame after
    bool playGoesOn;           // Play frames past the pause, up to LastFrame
    bool titleFollows;         // the Title begins again after the pause
    int yellowRow;             // the menu line shown chosen before the last press
    int opener = Esc;          // what opens the menu in Play
    EscapeKey escape = EscapeKey::OpensMenu;
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

const MenuCase Cases[] = {
    {"resume", {Start}, true, false, 0},
    {"escape_resumes", {Esc}, true, false, 0},
    {"quit_to_title", {Down, Down, Start}, false, true, 2},
    {"quit_wraps_round", {Up, Start}, false, false, 3},
    {"menu_button_where_escape_quits", {Menu}, true, false, 0, Menu, EscapeKey::Quits},
    {"menu_button_then_quit_to_title", {Down, Down, Start}, false, true, 2, Menu},
};

// The key of a press that is no pad bit.
int keyOf(int press) { return press == Menu ? platform::KeyMenu : platform::KeyEscape; }

struct MenuRun {
    const MenuCase* menuCase;
    Phase phase = Phase::Title;
    int titles = 0;
    long frames = 0;
    bool inMenu = false;
    int menuFlips = 0;
    int pad = 0;
    int yellowRowSeen = -1;
};

// The Title is left by Start; Play frames have no pad; in the menu, the
// script's pad bits.
int padOf(void* context) {
    const MenuRun& run = *static_cast<const MenuRun*>(context);
    if (run.phase == Phase::Title) return platform::PadStart;
    return run.inMenu ? run.pad : 0;
}

void notePhase(void* context, Phase phase) {
    MenuRun& run = *static_cast<MenuRun*>(context);
    run.phase = phase;
    if (phase == Phase::Title) run.titles += 1;
}

void noteFrame(void* context, const PlayFrameView&) {
    MenuRun& run = *static_cast<MenuRun*>(context);
    if (++run.frames == EscapeAtFrame) {
        headless::setKey(keyOf(run.menuCase->opener), true);
        run.inMenu = true;
    }
}

// The menu line drawn in yellow, -1 for none.
int yellowRow() {
    const uint16_t yellow = static_cast<uint16_t>(platform::colourOf(248, 232, 64));
    const int top = PausedY + PausedHeight + 16;
    for (int row = 0; row < 4; ++row)
        for (int y = top + row * 16; y < top + row * 16 + 8; ++y)
            for (int x = FieldSize / 2 - 80; x < FieldSize / 2 + 80; ++x)
                if (headless::pixel(x, y) == yellow) return row;
    return -1;
}

// The menu's first frame reads everything as held, so each flip in the menu
// first lets everything go, and every other flip then presses the script's
// next key: each press is a new one.
void noteFlip(void* context) {
    MenuRun& run = *static_cast<MenuRun*>(context);
    if (!run.inMenu) return;
    const std::vector<int>& presses = run.menuCase->presses;
    const int step = run.menuFlips++;
    headless::setKey(platform::KeyEscape, false);
    headless::setKey(platform::KeyMenu, false);
    run.pad = 0;
    if (step % 2 == 0) return;
    const size_t press = static_cast<size_t>(step / 2);
    if (press + 1 == presses.size()) run.yellowRowSeen = yellowRow();
    if (press >= presses.size()) {
        run.inMenu = false;
    } else if (presses[press] < 0) {
        headless::setKey(keyOf(presses[press]), true);
    } else {
        run.pad = presses[press];
    }
}

bool carryOn(void* context) {
    const MenuRun& run = *static_cast<const MenuRun*>(context);
    return run.frames < LastFrame && run.titles < 2;
}

class PauseMenu : public testing::TestWithParam<MenuCase> {};

TEST_P(PauseMenu, ItsChoiceIsDrawnInYellowAndDoesWhatItSays) {
    MenuRun run;
    run.menuCase = &GetParam();
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(VESK_BUILD_ROOT);
    headless::reset();
    headless::setPadSource(&padOf, &run);
    headless::setFlipHook(&noteFlip, &run);
    PlayerKeep keep;
    keep.settings.settings.escape = GetParam().escape;
    const GameHooks hooks{&run, &notePhase, &noteFrame, &carryOn};
    EXPECT_EQ(runWholeGame(WindowModeWindowed, &hooks, 0, &keep), 0);
    headless::reset();
    std::filesystem::current_path(home);

    const MenuCase& c = GetParam();
    EXPECT_EQ(run.yellowRowSeen, c.yellowRow);
    EXPECT_EQ(run.frames, c.playGoesOn ? LastFrame : EscapeAtFrame);
    EXPECT_EQ(run.titles, c.titleFollows ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Choices, PauseMenu, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<MenuCase>& info) {
                             return std::string(info.param.name);
                         });

// On the Title, where Escape opens the pause menu, Escape pressed quits; the
// page's menu button does nothing there (the window is closed later).
constexpr int PressAtFlip = 3;
constexpr int CloseAtFlip = 10;

struct TitleKey {
    int key;
    int flips = 0;
};

void pressOnTheTitle(void* context) {
    TitleKey& title = *static_cast<TitleKey*>(context);
    ++title.flips;
    headless::setKey(title.key, title.flips == PressAtFlip);
    if (title.flips == CloseAtFlip) headless::closeWindow();
}

class TitleKeys : public testing::TestWithParam<int> {};

TEST_P(TitleKeys, EscapeQuitsAndTheMenuButtonDoesNot) {
    TitleKey title{GetParam()};
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(VESK_BUILD_ROOT);
    headless::reset();
    headless::setFlipHook(&pressOnTheTitle, &title);
    PlayerKeep keep;
    keep.settings.settings.escape = EscapeKey::OpensMenu;
    EXPECT_EQ(runWholeGame(WindowModeWindowed, nullptr, 0, &keep), 0);
    headless::reset();
    std::filesystem::current_path(home);

    EXPECT_EQ(title.flips, GetParam() == platform::KeyEscape ? PressAtFlip : CloseAtFlip);
}

INSTANTIATE_TEST_SUITE_P(OnTheTitle, TitleKeys,
                         testing::Values(platform::KeyEscape, platform::KeyMenu),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == platform::KeyMenu ? "menu_button"
                                                                                : "escape");
                         });

}  // namespace
}  // namespace game_test
