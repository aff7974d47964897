// A game the window's closing ends mid-way, recorded as the programs record
// it: closed in Play, the frame whose quit check ends the run is the
// replay's last; closed in the Miss after a life is lost, the last Play
// frame is. Either replay verifies with the replay tool, ending as a quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "game/replay/game_recording.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace game_test {
namespace {

struct QuitCase {
    const char* name;
    Phase closedIn;
    long afterFrames;  // Play frames shown before the close (in Play)
};

void PrintTo(const QuitCase& quitCase, std::ostream* out) { *out << quitCase.name; }

struct Closing {
    QuitCase quitCase;
    GameRecording recording;
    GameHooks recorded;
    Phase phase = Phase::Title;
    long frames = 0;
};

void phaseBegins(void* context, Phase phase) {
    Closing& closing = *static_cast<Closing*>(context);
    closing.phase = phase;
    closing.recorded.phaseBegins(&closing.recording, phase);
}

void frameShown(void* context, const PlayFrameView& view) {
    Closing& closing = *static_cast<Closing*>(context);
    closing.frames += 1;
    closing.recorded.playFrameShown(&closing.recording, view);
}

void quitFrame(void* context, const PlayFrameView& view) {
    Closing& closing = *static_cast<Closing*>(context);
    closing.recorded.playFrameQuit(&closing.recording, view);
}

// The window closes during the next frame: its quit check ends the run.
void closeWhenDue(void* context) {
    const Closing& closing = *static_cast<const Closing*>(context);
    if (closing.phase == closing.quitCase.closedIn &&
        (closing.phase != Phase::Play || closing.frames == closing.quitCase.afterFrames)) {
        headless::closeWindow();
    }
}

class ReplayQuit : public testing::TestWithParam<QuitCase> {};

TEST_P(ReplayQuit, EndsOnTheStateTheToolComputesToo) {
    Closing closing{GetParam(), {}, {}};
    closing.recorded = recordingHooks(closing.recording);
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(VESK_BUILD_ROOT);
    headless::reset();
    headless::setDrawingSkipped(true);
    headless::setPad(platform::PadStart);  // starts, then stands still until caught
    headless::setFlipHook(&closeWhenDue, &closing);
    GameHooks hooks{&closing, &phaseBegins, &frameShown, nullptr};
    hooks.playFrameQuit = &quitFrame;
    EXPECT_EQ(runGame(WindowModeWindowed, &hooks), 0);
    headless::reset();
    std::filesystem::current_path(home);

    ReplayRecorder& recorder = closing.recording.recorder;
    ASSERT_TRUE(finishQuit(recorder));
    const long inPlay = GetParam().closedIn == Phase::Play ? 1 : 0;
    EXPECT_EQ(recorder.replay.end.frames, closing.frames + inPlay);
    EXPECT_EQ(recorder.replay.end.result, ReplayResult::Quit);

    test_support::TempDir folder;
    const std::string path = (folder.path() / "closed.replay").string();
    std::ofstream(path) << replayText(recorder.replay);
    const test_support::Finished verified = test_support::runProgram(
        {VESK_TRACE_PROGRAM, "--root", VESK_BUILD_ROOT, "--replay", path, "--verify"});
    EXPECT_EQ(verified.status, 0) << verified.errors;
    EXPECT_EQ(verified.lines, std::vector<std::string>{"OK " + endLine(recorder.replay.end)});
}

INSTANTIATE_TEST_SUITE_P(ClosedIn, ReplayQuit,
                         testing::Values(QuitCase{"Play", Phase::Play, 200},
                                         QuitCase{"TheMissAfterBeingCaught", Phase::Miss, 0}),
                         [](const testing::TestParamInfo<QuitCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game_test
