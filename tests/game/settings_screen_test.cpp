// The Settings screen driven by scripted keys on the headless backend,
// opened from the Title by S: keys rebound (a key another action holds swaps
// places) and a rebinding cancelled, volumes, a high score reset only after
// its question; everything saved to settings.txt as the screen closes and
// bound again by the next run that reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/player_keep.h"
#include "app/whole_game.h"
#include "features/settings/apply_settings.h"
#include "game/flow/game_flow.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

using platform::PadDown;
using platform::PadLeft;
using platform::PadRight;
using platform::PadStart;
using platform::PadUp;

// One press: the pad bits or Escape held for a frame, or a key or pad button
// pressed by name, then everything let go for a frame.
struct Press {
    int pad = 0;
    bool escape = false;
    const char* key = nullptr;
    const char* button = nullptr;
};

Press pad(int bits) { return Press{bits, false, nullptr, nullptr}; }
Press escape() { return Press{0, true, nullptr, nullptr}; }
Press key(const char* name) { return Press{0, false, name, nullptr}; }
Press button(const char* name) { return Press{0, false, nullptr, name}; }

// The presses played in order from the Settings screen's first frame (S is
// held on the Title until then); the window is closed after the last one.
struct Script {
    std::vector<Press> presses;
    size_t flips = 0;
    std::vector<uint16_t> promptBand;   // the prompt's row, seen at `lookAt`
    std::vector<uint16_t> headingBand;  // the heading's row, in yellow
    std::vector<uint16_t> helpBand;     // the help's row, in grey
    size_t lookAt = 0;
};

void playScript(void* context) {
    Script& script = *static_cast<Script*>(context);
    const size_t flip = script.flips++;
    if (script.lookAt != 0 && flip == script.lookAt) {
        const uint16_t* row = headless::framebuffer() + 392 * 640;
        script.promptBand.assign(row, row + 8 * 640);
        const uint16_t* heading = headless::framebuffer() + 32 * 640;
        script.headingBand.assign(heading, heading + 8 * 640);
        const uint16_t* help = headless::framebuffer() + 440 * 640;
        script.helpBand.assign(help, help + 8 * 640);
    }
    headless::setKey(platform::KeyS, false);
    headless::setKey(platform::KeyEscape, false);
    headless::setPad(0);
    const size_t index = flip / 2;
    if (index >= script.presses.size()) {
        // Back on the Title: enough frames for the screen to have closed.
        if (flip > script.presses.size() * 2 + 10) headless::closeWindow();
        return;
    }
    if (flip % 2 == 1) return;  // let go
    const Press& press = script.presses[index];
    headless::setPad(press.pad);
    headless::setKey(platform::KeyEscape, press.escape);
    if (press.key != nullptr) headless::pressKey(press.key);
    if (press.button != nullptr) headless::pressPadButton(press.button);
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SettingsScreen : public testing::Test {
protected:
    // Runs the game from the Title into the Settings screen and through the
    // script, with the player's files in the temporary folder.
    void run(Script& script, bool drawing = false) {
        headless::reset();
        headless::setDrawingSkipped(!drawing);
        loadSettings(folder.path().string(), keep.settings);
        applyPlayerSettings(keep.settings.settings);
        loadKeptHighScore(folder.path().string(), true, keep.highScore);
        headless::setKey(platform::KeyS, true);
        headless::setFlipHook(&playScript, &script);
        ASSERT_EQ(runWholeGame(WindowModeWindowed, nullptr, keep.highScore.highScore, &keep), 0);
    }

    // A new run's keep read from the folder, its keys bound as at start.
    PlayerKeep restarted() {
        headless::reset();
        PlayerKeep again;
        loadSettings(folder.path().string(), again.settings);
        applyPlayerSettings(again.settings.settings);
        return again;
    }

    std::string settingsFile() const { return fileText(folder.path() / "settings.txt"); }

    // The game reads data/ from the build; the player's files are the
    // temporary folder's (which puts the working folder back at the end).
    void SetUp() override { std::filesystem::current_path(VESK_BUILD_ROOT); }
    void TearDown() override { headless::reset(); }

    test_support::TempDir folder;
    PlayerKeep keep;
};

// Rows from the top: Up 0, Down 1, Left 2, Right 3, Start 4, Pause 5, pad
// Start 6, pad Pause 7, music 8, effects 9, scale 10, full screen 11,
// Escape 12, reset 13, back 14.
TEST_F(SettingsScreen, RebindingSwapsCancelsAndIsSavedForTheNextRun) {
    std::ofstream(folder.path() / "settings.txt") << "# my keys\nshoe_size = 44\n";
    Script script;
    script.presses = {pad(PadDown),  pad(PadDown),  pad(PadStart),   key("A"),  // Left: A
                      pad(PadDown),  pad(PadStart), key("Up"),      // Right: Up, Up takes Right
                      pad(PadDown),  pad(PadStart), key("Escape"),  // Start: cancelled
                      pad(PadRight), pad(PadDown),  pad(PadStart),   key("Space"),  // Pause 2nd
                      pad(PadDown),  pad(PadStart), button("start"),  // pad Start: start
                      escape()};
    run(script);

    // Bound at once.
    EXPECT_EQ(headless::boundKey(platform::BindLeft, 0), "A");
    EXPECT_EQ(headless::boundPadButton(0), "start");
    const std::string text = settingsFile();
    EXPECT_EQ(text.rfind("# my keys\nshoe_size = 44\n", 0), 0u) << text;
    for (const char* line :
         {"key_up = Right, Keypad 8\n", "key_left = A, Keypad 4\n", "key_right = Up, Keypad 6\n",
          "key_pause = P, Space\n", "pad_start = start\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
    EXPECT_EQ(text.find("key_start"), std::string::npos) << text;

    const PlayerKeep again = restarted();
    EXPECT_EQ(again.settings.settings, keep.settings.settings);
    EXPECT_EQ(headless::boundKey(platform::BindLeft, 0), "A");
    EXPECT_EQ(headless::boundKey(platform::BindUp, 0), "Right");
    EXPECT_EQ(headless::boundKey(platform::BindRight, 0), "Up");
    EXPECT_EQ(headless::boundKey(platform::BindStart, 0), "Z");
    EXPECT_EQ(headless::boundKey(platform::BindPause, 1), "Space");
    EXPECT_EQ(headless::boundPadButton(0), "start");
}

// Start's only key pressed for an empty place is refused: Start keeps Z.
TEST_F(SettingsScreen, AnActionsOnlyKeyIsNotTakenFromIt) {
    Script script;
    script.presses = {pad(PadDown),  pad(PadDown),  pad(PadDown), pad(PadDown),  pad(PadDown),
                      pad(PadRight), pad(PadStart), key("Z"),     key("Escape"), escape()};
    run(script);
    EXPECT_EQ(keep.settings.settings.keys[4][0], "Z");
    EXPECT_EQ(keep.settings.settings.keys[5][1], "");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "settings.txt"));  // nothing changed
}

// A key that a screen reads as it is, where it also reads the action, is
// refused for that action: bound to Up too, W would pick the editor's wall
// tool and move its cursor at once; S for Start would open the Settings
// screen from the Title. The screen waits on and takes the next key.
TEST_F(SettingsScreen, AKeyThatAScreenReadsBesideTheActionIsRefused) {
    struct Taken {
        int row;  // Up 0 .. Start 4
        const char* key;
    };
    for (const Taken taken : {Taken{0, "W"}, Taken{0, "Return"}, Taken{1, "Space"}, Taken{2, "E"},
                              Taken{3, "R"}, Taken{4, "S"}}) {
        SCOPED_TRACE(taken.key);
        keep = PlayerKeep{};
        Script script;
        script.presses.assign(static_cast<size_t>(taken.row), pad(PadDown));
        for (const Press press : {pad(PadRight), pad(PadStart), key(taken.key), key("Q"), escape()})
            script.presses.push_back(press);
        run(script);
        const Settings defaults;
        EXPECT_EQ(keep.settings.settings.keys[taken.row][0], defaults.keys[taken.row][0]);
        EXPECT_EQ(keep.settings.settings.keys[taken.row][1], "Q");
    }
}

TEST_F(SettingsScreen, VolumesChangeAtOnceAndAreSaved) {
    Script script;
    script.presses = {pad(PadUp),    pad(PadUp),   pad(PadUp),   pad(PadUp),
                      pad(PadUp),    pad(PadUp),
                      pad(PadUp),  // music
                      pad(PadLeft),  pad(PadLeft), pad(PadLeft), pad(PadDown),
                      pad(PadRight), pad(PadLeft), escape()};
    run(script);
    EXPECT_EQ(keep.settings.settings.musicVolume, 7);
    EXPECT_EQ(keep.settings.settings.effectsVolume, 9);
    const std::string text = settingsFile();
    EXPECT_NE(text.find("music_volume = 7\n"), std::string::npos) << text;
    EXPECT_NE(text.find("effects_volume = 9\n"), std::string::npos) << text;
    // Each change of the effects' level plays one of them at the new level.
    int effects = 0;
    for (const headless::SoundEvent& event : headless::soundLog()) {
        effects += event.call == headless::SoundCall::PlayOnce ? 1 : 0;
    }
    EXPECT_EQ(effects, 2);
}

TEST_F(SettingsScreen, ResettingTheHighScoreAsksFirst) {
    loadKeptHighScore(folder.path().string(), true, keep.highScore);
    keepHighScore(keep.highScore, 4200);
    Script script;
    script.presses = {pad(PadUp), pad(PadUp), pad(PadStart), escape(),  // asked, no
                      pad(PadStart)};
    script.lookAt = 5;  // the question on screen
    run(script, true);
    KeptHighScore kept;
    loadKeptHighScore(folder.path().string(), true, kept);
    EXPECT_EQ(kept.highScore, 4200);  // the answer was no

    // The question is written in the heading's yellow (the rows' help is grey).
    std::set<uint16_t> headingInk(script.headingBand.begin(), script.headingBand.end());
    headingInk.erase(0);
    for (const uint16_t colour : script.helpBand) headingInk.erase(colour);  // grey and shadow
    ASSERT_FALSE(headingInk.empty());
    int yellow = 0;
    for (const uint16_t colour : script.promptBand) yellow += headingInk.count(colour) ? 1 : 0;
    EXPECT_GT(yellow, 100);

    Script yes;
    yes.presses = {pad(PadUp), pad(PadUp), pad(PadStart), pad(PadStart), escape()};
    run(yes);
    loadKeptHighScore(folder.path().string(), true, kept);
    EXPECT_EQ(kept.highScore, 0);
    EXPECT_EQ(keep.highScore.highScore, 0);
}

}  // namespace
}  // namespace game_test
