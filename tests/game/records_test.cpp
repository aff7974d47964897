// The Records screen on the headless backend: R on the Title opens it with
// the installed stages' best games from scores.txt, Start watches the one
// chosen (its kept replay, played to its end with the progress bar) and
// comes back to the list, a game whose replay is missing says so, and R
// goes back to the Title. The run's own observers see none of the watching.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/player_keep.h"
#include "app/whole_game.h"
#include "features/replay/replay_recorder.h"
#include "features/scores/records_screen.h"
#include "features/scores/score_file.h"
#include "game/flow/game_flow.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

const std::string Corpus = VESK_REPLAY_CORPUS;
constexpr const char* KeptReplay = "2026-12-17_18-05-42.replay";

// The colours other than black in the band of lettering at `y`.
std::set<uint16_t> coloursAt(int y) {
    std::set<uint16_t> colours;
    for (int row = y; row < y + LetterSize; ++row) {
        for (int x = 0; x < 640; ++x) {
            if (headless::pixel(x, row) != 0) colours.insert(headless::pixel(x, row));
        }
    }
    return colours;
}

int rowY(int row) { return RecordsFirstRowY + row * RecordsRowStep; }

// What the script does next, one step a flip; each step waits for its
// moment (the phase the run's observers saw, the screen's own pixels).
struct Script {
    enum class Step {
        OpenRecords,
        LookAtList,
        Watch,
        Watching,
        ChooseMissing,
        WatchMissing,
        LookAtNotice,
        Back,
        Close,
        Done
    } step = Step::OpenRecords;
    Phase phase = Phase::Quit;
    std::vector<Phase> phases;  // as the run's observers saw them
    int flipsInStep = 0;
    bool sawProgressBar = false;
    std::set<uint16_t> heading, chosenRow, otherRow, emptyRow, notice, noticeBefore;
};

void notePhase(void* context, Phase phase) {
    Script& script = *static_cast<Script*>(context);
    script.phase = phase;
    script.phases.push_back(phase);
}

void next(Script& script, Script::Step step) {
    script.step = step;
    script.flipsInStep = 0;
}

void onFlip(void* context) {
    Script& script = *static_cast<Script*>(context);
    ++script.flipsInStep;
    switch (script.step) {
    case Script::Step::OpenRecords:
        headless::setKey(platform::KeyR, script.phase == Phase::Title && script.flipsInStep > 3);
        if (script.phase == Phase::Records) next(script, Script::Step::LookAtList);
        return;
    case Script::Step::LookAtList:
        headless::setKey(platform::KeyR, false);
        if (script.flipsInStep < 3) return;
        script.heading = coloursAt(RecordsHeadingY);
        script.chosenRow = coloursAt(rowY(0));
        script.otherRow = coloursAt(rowY(1));
        script.emptyRow = coloursAt(rowY(2));
        script.noticeBefore = coloursAt(RecordsNoticeY);
        headless::setPad(platform::PadStart);
        next(script, Script::Step::Watch);
        return;
    case Script::Step::Watch:
        headless::setPad(0);
        next(script, Script::Step::Watching);
        return;
    case Script::Step::Watching:
        // The progress bar's grey along the bottom while watching; black
        // there again once the list is back.
        if (headless::pixel(639, 479) != 0) script.sawProgressBar = true;
        if (script.sawProgressBar && headless::pixel(639, 479) == 0) {
            next(script, Script::Step::ChooseMissing);
            headless::setPad(platform::PadDown);
        }
        return;
    case Script::Step::ChooseMissing:
        headless::setPad(0);
        next(script, Script::Step::WatchMissing);
        return;
    case Script::Step::WatchMissing:
        headless::setPad(script.flipsInStep == 2 ? platform::PadStart : 0);
        if (script.flipsInStep == 4) next(script, Script::Step::LookAtNotice);
        return;
    case Script::Step::LookAtNotice:
        script.notice = coloursAt(RecordsNoticeY);
        headless::setKey(platform::KeyR, true);
        next(script, Script::Step::Back);
        return;
    case Script::Step::Back:
        headless::setKey(platform::KeyR, false);
        if (script.phase == Phase::Title) next(script, Script::Step::Close);
        return;
    case Script::Step::Close:
        if (script.flipsInStep > 3) {
            headless::closeWindow();
            next(script, Script::Step::Done);
        }
        return;
    case Script::Step::Done:
        return;
    }
}

TEST(RecordsScreen, ListsTheBestGamesWatchesOneAndSaysWhenAReplayIsMissing) {
    test_support::TempDir folder;
    const std::filesystem::path data = folder.path() / "vesk-mirel";
    std::filesystem::create_directories(data / "replays");
    std::filesystem::copy_file(Corpus + "/quit.replay", data / "replays" / KeptReplay);
    std::filesystem::current_path(VESK_BUILD_ROOT);
    uint32_t hashes[ReplayStageFiles];
    hashStageFiles(hashes);
    ScoreTable table;
    ASSERT_TRUE(keepBestGame(table, stageSetHash(hashes, ReplayStageFiles),
                             {1000, 1, "2026-12-17", KeptReplay}));
    ASSERT_TRUE(keepBestGame(table, stageSetHash(hashes, ReplayStageFiles),
                             {700, 2, "2026-12-16", "gone.replay"}));
    // Another stage set's game is not listed.
    ASSERT_TRUE(keepBestGame(table, 0xbb, {5000, 3, "2026-12-15", "-"}));
    std::ofstream(data / "scores.txt") << scoresText(table);
    ASSERT_EQ(setenv("XDG_DATA_HOME", folder.path().c_str(), 1), 0);

    headless::reset();
    Script script;
    headless::setFlipHook(&onFlip, &script);
    const GameHooks hooks{&script, &notePhase, nullptr, nullptr};
    testing::internal::CaptureStdout();
    const int result = runWholeGame(WindowModeWindowed, &hooks);
    testing::internal::GetCapturedStdout();
    headless::reset();
    unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(result, 0);
    EXPECT_EQ(script.step, Script::Step::Done);
    // Watching is not the run's own game: its observers saw no stage.
    EXPECT_EQ(script.phases,
              (std::vector<Phase>{Phase::Title, Phase::Records, Phase::Title, Phase::Quit}));
    EXPECT_TRUE(script.sawProgressBar);
    // Two rows of lettering, the first in the heading's yellow, the second
    // in another ink; nothing in the third; the notice empty until the
    // missing replay was chosen.
    ASSERT_FALSE(script.chosenRow.empty());
    ASSERT_FALSE(script.otherRow.empty());
    EXPECT_TRUE(script.emptyRow.empty());
    std::set<uint16_t> sharedWithHeading;
    for (const uint16_t colour : script.chosenRow) {
        if (script.heading.count(colour) != 0) sharedWithHeading.insert(colour);
    }
    EXPECT_EQ(sharedWithHeading, script.heading);
    EXPECT_NE(script.otherRow, script.chosenRow);
    EXPECT_TRUE(script.noticeBefore.empty());
    EXPECT_FALSE(script.notice.empty());
}


// Watching from the Records screen where Escape opens the pause menu: the
// watching keys are the watched game's (P pauses nothing; the bar goes on
// growing), and Escape leaves it for the list.
struct EscapeMenuWatch {
    enum class Step { OpenRecords, Watch, Playing, PressedPause, Leave, Back, Done } step;
    Phase phase = Phase::Title;
    int flipsInStep = 0;
    int barAtPause = 0;
    int barAfter = 0;
    bool listBack = false;
};

// The progress bar's white part: the Play frames watched so far.
int progressWidth() {
    int width = 0;
    for (int x = 0; x < 640; ++x) width += headless::pixel(x, 478) == 0xffff ? 1 : 0;
    return width;
}

void nextStep(EscapeMenuWatch& watch, EscapeMenuWatch::Step step) {
    watch.step = step;
    watch.flipsInStep = 0;
}

void onEscapeMenuFlip(void* context) {
    using Step = EscapeMenuWatch::Step;
    EscapeMenuWatch& watch = *static_cast<EscapeMenuWatch*>(context);
    ++watch.flipsInStep;
    switch (watch.step) {
    case Step::OpenRecords:
        headless::setKey(platform::KeyR, watch.phase == Phase::Title && watch.flipsInStep > 3);
        if (watch.phase == Phase::Records) nextStep(watch, Step::Watch);
        return;
    case Step::Watch:
        headless::setKey(platform::KeyR, false);
        headless::setPad(watch.flipsInStep == 3 ? platform::PadStart : 0);
        if (watch.flipsInStep > 3) nextStep(watch, Step::Playing);
        return;
    case Step::Playing:
        if (progressWidth() < 1) return;
        watch.barAtPause = progressWidth();
        headless::setKey(platform::KeyPause, true);
        nextStep(watch, Step::PressedPause);
        return;
    case Step::PressedPause:
        headless::setKey(platform::KeyPause, false);
        if (watch.flipsInStep < 120) return;
        watch.barAfter = progressWidth();
        headless::setKey(platform::KeyEscape, true);
        nextStep(watch, Step::Leave);
        return;
    case Step::Leave:
        if (watch.flipsInStep == 3) headless::setKey(platform::KeyEscape, false);
        if (watch.flipsInStep > 3 && headless::pixel(639, 479) == 0) {
            watch.listBack = true;
            nextStep(watch, Step::Back);
        }
        if (watch.flipsInStep == 300) nextStep(watch, Step::Back);
        return;
    case Step::Back:
        headless::closeWindow();
        nextStep(watch, Step::Done);
        return;
    case Step::Done:
        return;
    }
}

TEST(RecordsScreen, WithTheEscapeMenuEscapeLeavesAWatchedGameAndPDoesNotPauseIt) {
    test_support::TempDir folder;
    const std::filesystem::path data = folder.path() / "vesk-mirel";
    std::filesystem::create_directories(data / "replays");
    std::filesystem::copy_file(Corpus + "/won.replay", data / "replays" / KeptReplay);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(VESK_BUILD_ROOT);
    uint32_t hashes[ReplayStageFiles];
    hashStageFiles(hashes);
    ScoreTable table;
    ASSERT_TRUE(keepBestGame(table, stageSetHash(hashes, ReplayStageFiles),
                             {12000, 9, "2026-12-17", KeptReplay}));
    std::ofstream(data / "scores.txt") << scoresText(table);
    ASSERT_EQ(setenv("XDG_DATA_HOME", folder.path().c_str(), 1), 0);

    headless::reset();
    EscapeMenuWatch watch{EscapeMenuWatch::Step::OpenRecords};
    headless::setFlipHook(&onEscapeMenuFlip, &watch);
    const GameHooks hooks{
        &watch,
        [](void* context, Phase phase) { static_cast<EscapeMenuWatch*>(context)->phase = phase; },
        nullptr, nullptr};
    PlayerKeep keep;
    keep.settings.settings.escape = EscapeKey::OpensMenu;
    testing::internal::CaptureStdout();
    const int result = runWholeGame(WindowModeWindowed, &hooks, 0, &keep);
    testing::internal::GetCapturedStdout();
    headless::reset();
    unsetenv("XDG_DATA_HOME");
    std::filesystem::current_path(before);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(watch.step, EscapeMenuWatch::Step::Done);
    EXPECT_GT(watch.barAfter, watch.barAtPause);
    EXPECT_TRUE(watch.listBack);
}

}  // namespace
}  // namespace game_test
