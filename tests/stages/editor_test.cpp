// The stage editor driven by scripted keys on the headless backend: a stage
// built from bare floor, test-played (the autoplayer at the pad) to its
// clear, saved; the pack loads, and the stage checker proves it by the
// solution the test-play left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "app/player_keep.h"
#include "app/whole_game.h"
#include "features/packs/stage_set.h"
#include "game/flow/game_flow.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tools/autoplay/autoplay_policy.h"

namespace {

namespace fs = std::filesystem;

// One scripted step: a key or pad bits held for one frame and let go for
// the next, the mouse put somewhere with its buttons (kept so until the next
// mouse step), or a wait until the editor shows again after a test-play.
struct Step {
    int key;  // 0: none
    int pad;
    bool waitForEditor;
    bool mouse;
    int x, y, buttons;
};

Step key(int which) { return Step{which, 0, false, false, 0, 0, 0}; }
Step pad(int bits) { return Step{0, bits, false, false, 0, 0, 0}; }
Step waitForEditor() { return Step{0, 0, true, false, 0, 0, 0}; }
// The mouse over tile (column, row), somewhere inside it.
Step mouse(int column, int row, int buttons) {
    return Step{0, 0, false, true, column * 32 + 5, row * 32 + 27, buttons};
}

std::vector<Step> repeated(Step step, int times) { return std::vector<Step>(times, step); }

struct EditorScript {
    std::vector<Step> steps;
    size_t next = 0;
    bool holding = false;
    int padHeld = 0;
    Phase phase = Phase::Title;
    int testPlays = 0;
    bool playedSinceEditor = false;
    const Player* player = nullptr;
    const Creatures* creatures = nullptr;
    const StageMap* map = nullptr;
};

void notePhase(void* context, Phase phase) {
    EditorScript& script = *static_cast<EditorScript*>(context);
    script.phase = phase;
    if (phase == Phase::StageIntro) script.testPlays += 1;
    if (phase == Phase::Play) script.playedSinceEditor = true;
}

void noteFrame(void* context, const PlayFrameView& view) {
    EditorScript& script = *static_cast<EditorScript*>(context);
    script.player = &view.player;
    script.creatures = &view.creatures;
    script.map = &view.map;
}

bool carryOn(void*) { return true; }

// In play the autoplayer chooses; elsewhere the script's bits.
int padOf(void* context) {
    const EditorScript& script = *static_cast<const EditorScript*>(context);
    if (script.phase == Phase::Play && script.player != nullptr) {
        return autoplay::choosePad(*script.player, *script.creatures, *script.map);
    }
    return script.padHeld;
}

void nextStep(void* context) {
    EditorScript& script = *static_cast<EditorScript*>(context);
    if (script.holding) {
        const Step& step = script.steps[script.next - 1];
        if (step.key != 0) headless::setKey(step.key, false);
        script.padHeld = 0;
        script.holding = false;
        return;
    }
    if (script.next == script.steps.size()) {
        headless::closeWindow();
        return;
    }
    const Step& step = script.steps[script.next];
    if (step.waitForEditor) {
        if (script.phase != Phase::Editor || !script.playedSinceEditor) return;
        script.next += 1;
        return;
    }
    if (step.key != 0) headless::setKey(step.key, true);
    if (step.mouse) headless::setMouse(step.x, step.y, step.buttons);
    script.padHeld = step.pad;
    script.holding = true;
    script.next += 1;
}

std::vector<Step> joined(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> steps;
    for (const std::vector<Step>& part : parts) steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A grid file of the editor's layout with `value` at the given tiles.
std::string grid(const std::vector<std::vector<int>>& placed) {
    int values[15][15] = {};
    for (const std::vector<int>& tile : placed) values[tile[1]][tile[0]] = tile[2];
    std::string text;
    for (const auto& row : values) {
        for (const int value : row) {
            text += "  ";
            text += static_cast<char>('0' + value);
        }
        text += '\n';
    }
    return text;
}

class StageEditor : public testing::Test {
protected:
    void SetUp() override {
        home = fs::current_path();
        fs::current_path(fs::path(VESK_DATA_DIR).parent_path());
        const char* before = std::getenv("XDG_DATA_HOME");
        hadDataHome = before != nullptr;
        if (hadDataHome) dataHomeBefore = before;
        setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
        headless::reset();
    }
    void TearDown() override {
        headless::reset();
        playShippedStages();
        if (hadDataHome) {
            setenv("XDG_DATA_HOME", dataHomeBefore.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        fs::current_path(home);
    }

    void run(EditorScript& script, PlayerKeep* keep = nullptr) {
        const GameHooks hooks{&script, &notePhase, &noteFrame, &carryOn};
        headless::setPadSource(&padOf, &script);
        headless::setFlipHook(&nextStep, &script);
        headless::setDrawingSkipped(true);
        ASSERT_EQ(runWholeGame(WindowModeWindowed, &hooks, 0, keep), 0);
    }

    test_support::TempDir folder;
    fs::path home;
    bool hadDataHome = false;
    std::string dataHomeBefore;
};

TEST_F(StageEditor, AStageBuiltByKeysIsTestPlayedSavedAndProvenByItsSolution) {
    using namespace platform;
    EditorScript script;
    script.steps = joined({
        {key(KeyE)},
        repeated(pad(PadRight), 7),
        repeated(pad(PadDown), 7),
        {key(KeyV), key(KeySpace)},  // a vesk at (7,7)
        repeated(pad(PadUp), 3),
        {key(KeyW), key(KeyW), key(KeySpace)},  // wall picture 2 at (7,4)
        {pad(PadLeft), key(KeySpace)},          // and at (6,4)
        {key(KeyU), key(KeyU), key(KeyY)},      // back to the wall at (7,4) alone
        {key(KeyT), waitForEditor()},           // test-played to its clear
        {key(KeyReturn), key(KeyBackspace)},
    });
    run(script);

    EXPECT_EQ(script.next, script.steps.size());
    EXPECT_EQ(script.testPlays, 1);
    const fs::path pack = folder.path() / "vesk-mirel" / "packs" / "editor";
    EXPECT_EQ(readText(pack / "stage01.txt"), grid({{7, 4, 2}}));
    EXPECT_EQ(readText(pack / "estage01.txt"), grid({{7, 7, 1}}));
    EXPECT_EQ(readText(pack / "pack.txt"), "vesk-mirel-pack 1\nname My stages\nstages 1\n");
    ASSERT_TRUE(fs::exists(pack / "solutions" / "stage01.vmr"));

    std::string message;
    EXPECT_TRUE(playPack(pack.string(), message)) << message;

    const test_support::Finished checked =
        test_support::runProgram({VESK_STAGE_CHECK_PROGRAM, pack.string()}, {},
                                 fs::path(VESK_DATA_DIR).parent_path().string());
    EXPECT_EQ(checked.status, 0) << checked.errors;
    ASSERT_EQ(checked.lines.size(), 2u);
    EXPECT_EQ(checked.lines[0].rfind("stage 01: proven by its solution in ", 0), 0u)
        << checked.lines[0];
    EXPECT_EQ(checked.lines[1], "PACK 'My stages': 1/1 proven");
}

// Quit to title from a test-play's pause menu (`escape = menu`) ends the
// test-play and shows the Title: the Start that chose the line does not
// begin the test stage again.
TEST_F(StageEditor, QuitToTitleFromATestPlayShowsTheTitle) {
    using namespace platform;
    EditorScript script;
    script.steps = joined({
        {key(KeyE)},
        repeated(pad(PadRight), 7),
        repeated(pad(PadDown), 7),
        {key(KeyV), key(KeySpace), key(KeyT)},  // a vesk at (7,7), test-played
        {key(KeyEscape), pad(PadDown), pad(PadDown), pad(PadStart)},  // in its Stage intro
        repeated(pad(0), 5),
    });
    PlayerKeep keep;
    keep.settings.settings.escape = EscapeKey::OpensMenu;
    run(script, &keep);

    EXPECT_EQ(script.next, script.steps.size());
    EXPECT_EQ(script.testPlays, 1);
    EXPECT_FALSE(script.playedSinceEditor);
}

// The left button paints a stroke (one undo step) with the tool, the right
// one picks up the tool of the tile under it; a stage saved unproven (here
// broken: no vesk) has no solution.
TEST_F(StageEditor, TheMousePaintsStrokesAndPicksUpTools) {
    using namespace platform;
    EditorScript script;
    script.steps = joined({
        {key(KeyE)},
        {mouse(3, 2, MouseLeft), mouse(4, 2, MouseLeft), mouse(5, 2, MouseLeft),
         mouse(5, 2, 0)},  // wall picture 1 along row 2
        {key(KeyU)},       // the whole stroke undone by one undo
        {key(KeyW)},       // wall picture 2
        {mouse(6, 6, MouseLeft), mouse(6, 6, 0)},
        {key(KeyV)},
        {mouse(6, 6, MouseRight), mouse(6, 6, 0)},  // picks up wall picture 2
        {mouse(7, 6, MouseLeft), mouse(7, 6, 0)},
        {key(KeyReturn), key(KeyBackspace)},
    });
    run(script);

    EXPECT_EQ(script.next, script.steps.size());
    EXPECT_EQ(script.testPlays, 0);
    const fs::path pack = folder.path() / "vesk-mirel" / "packs" / "editor";
    EXPECT_EQ(readText(pack / "stage01.txt"), grid({{6, 6, 2}, {7, 6, 2}}));
    EXPECT_EQ(readText(pack / "estage01.txt"), grid({}));
    EXPECT_FALSE(fs::exists(pack / "solutions" / "stage01.vmr"));
}

// The editor asked for before the run (the browser page's Edit of a shared
// stage) opens at the first Title, as E would, on the stage saved in the
// editor's pack; the request is taken once, so the Title that Backspace, or
// the page's menu button, brings back stays.
class EditorAskedFor : public StageEditor, public testing::WithParamInterface<int> {};

TEST_P(EditorAskedFor, OpensAtTheFirstTitleOnTheSavedStage) {
    using namespace platform;
    const fs::path pack = folder.path() / "vesk-mirel" / "packs" / "editor";
    fs::create_directories(pack);
    std::ofstream(pack / "stage01.txt") << grid({{1, 1, 5}});
    std::ofstream(pack / "estage01.txt") << grid({{2, 2, 1}});
    std::vector<Phase> phases;
    struct Watch {
        EditorScript script;
        std::vector<Phase>* phases;
    } watch{{}, &phases};
    watch.script.steps = joined({
        {mouse(3, 3, MouseLeft), mouse(3, 3, 0)},  // wall picture 1 beside the saved ones
        {key(KeyReturn), key(GetParam())},
        repeated(pad(0), 3),  // the Title again, for a few frames
    });
    const GameHooks hooks{&watch,
                          [](void* context, Phase phase) {
                              Watch& seen = *static_cast<Watch*>(context);
                              seen.phases->push_back(phase);
                              notePhase(&seen.script, phase);
                          },
                          &noteFrame, &carryOn};
    headless::setPadSource(&padOf, &watch.script);
    headless::setFlipHook(&nextStep, &watch.script);
    headless::setDrawingSkipped(true);
    askForEditor();
    ASSERT_EQ(runWholeGame(WindowModeWindowed, &hooks), 0);

    EXPECT_EQ(watch.script.next, watch.script.steps.size());
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Title, Phase::Editor, Phase::Title, Phase::Quit}));
    EXPECT_EQ(readText(pack / "stage01.txt"), grid({{1, 1, 5}, {3, 3, 1}}));
    EXPECT_EQ(readText(pack / "estage01.txt"), grid({{2, 2, 1}}));
    EXPECT_FALSE(takeEditorRequest());
}

INSTANTIATE_TEST_SUITE_P(BackKeys, EditorAskedFor,
                         testing::Values(platform::KeyBackspace, platform::KeyMenu),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == platform::KeyMenu ? "menu_button"
                                                                                : "backspace");
                         });

}  // namespace
