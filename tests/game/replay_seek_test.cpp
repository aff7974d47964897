// Seeking in a replay being played: every Play frame shown after a seek,
// back to a snapshot or from the Title again, or forward, holds exactly the
// state (its state hash) that playing straight through holds at that frame,
// and the game recorded as it was played matches the file to its end line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/whole_game.h"
#include "features/replay/replay_match.h"
#include "features/replay/replay_playback.h"
#include "platform/headless.h"

namespace game_test {
namespace {

const std::string Corpus = VESK_REPLAY_CORPUS;

struct Seek {
    long at;  // after this Play frame
    long to;
};

struct Played {
    ReplayPlayback playback;
    std::vector<Seek> seeks;
    size_t seeksMade = 0;
    std::vector<uint64_t> hashes;  // by frame, as this run shows them
    const std::vector<uint64_t>* straight = nullptr;
    long framesShown = 0;
    long framesDiffering = 0;
};

int pad(void* context) { return playbackPad(static_cast<Played*>(context)->playback); }

void phase(void* context, Phase next) {
    playbackPhase(static_cast<Played*>(context)->playback, next);
}

void frame(void* context, const PlayFrameView& view) {
    Played& played = *static_cast<Played*>(context);
    playbackFrame(played.playback, view);
    const long at = played.playback.frames;
    const uint64_t hash = stateHash(view.player, view.map, view.creatures, view.panel);
    played.framesShown += 1;
    if (played.straight == nullptr) {
        played.hashes.push_back(hash);
    } else if (at < 1 || at > static_cast<long>(played.straight->size()) ||
               (*played.straight)[static_cast<size_t>(at - 1)] != hash) {
        played.framesDiffering += 1;
    }
    if (played.seeksMade < played.seeks.size() && played.seeks[played.seeksMade].at == at) {
        seekPlayback(played.playback, played.seeks[played.seeksMade].to);
        played.seeksMade += 1;
    }
}

bool goesOn(void* context) { return playbackGoesOn(static_cast<Played*>(context)->playback); }

const PlayState* resume(void* context) {
    return playbackResume(static_cast<Played*>(context)->playback);
}

void play(Played& played, const std::string& name) {
    std::string message;
    ASSERT_TRUE(loadReplayFile(Corpus + "/" + name, played.playback.replay, message)) << message;
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(VESK_BUILD_ROOT);
    headless::reset();
    headless::setDrawingSkipped(true);
    headless::setPadSource(&pad, &played);
    GameHooks hooks{&played, &phase, &frame, &goesOn};
    hooks.resumeFrom = &resume;
    int result = runWholeGame(WindowModeWindowed, &hooks);
    while (result == 0 && played.playback.restart) {
        playAgain(played.playback);
        result = runWholeGame(WindowModeWindowed, &hooks);
    }
    headless::reset();
    std::filesystem::current_path(home);
    EXPECT_EQ(result, 0);
    finishQuit(played.playback.recorder);
}

struct SeekCase {
    const char* name;
    const char* replay;
    std::vector<Seek> seeks;
    bool restarts;  // the seek goes back from the last Play frame
};

void PrintTo(const SeekCase& seekCase, std::ostream* out) { *out << seekCase.name; }

class ReplaySeek : public testing::TestWithParam<SeekCase> {};

TEST_P(ReplaySeek, ThenPlayingOnShowsEveryFrameAsPlayingStraightThrough) {
    const SeekCase& seekCase = GetParam();
    Played straight;
    play(straight, seekCase.replay);
    const long length = playbackLength(straight.playback);
    ASSERT_EQ(static_cast<long>(straight.hashes.size()), length);

    Played seeking;
    seeking.seeks = seekCase.seeks;
    seeking.straight = &straight.hashes;
    play(seeking, seekCase.replay);

    EXPECT_EQ(seeking.seeksMade, seekCase.seeks.size());
    // Back, play goes on from the snapshot at or before the frame asked.
    long replayed = 0;
    for (const Seek& seek : seekCase.seeks) {
        const long snapshot = seek.to < SnapshotEvery ? 1 : seek.to / SnapshotEvery * SnapshotEvery;
        replayed += seek.at > seek.to ? seek.at - snapshot : 0;
    }
    // A seek back from the end plays the whole game again from its Title.
    EXPECT_EQ(seeking.framesShown, length + (seekCase.restarts ? length : replayed));
    EXPECT_EQ(seeking.framesDiffering, 0);

    const Replay& file = seeking.playback.replay;
    const Replay& played = seeking.playback.recorder.replay;
    EXPECT_EQ(played.pads, file.pads);
    ASSERT_EQ(played.checks.size(), file.checks.size());
    for (size_t i = 0; i < file.checks.size(); ++i) {
        EXPECT_EQ(played.checks[i].frame, file.checks[i].frame);
        EXPECT_EQ(played.checks[i].hash, file.checks[i].hash) << "check " << i;
    }
    EXPECT_EQ(endLine(played.end), endLine(file.end));
}

// won.replay: 15588 Play frames over eight stages; lost.replay: 3080 over
// five lives.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaySeek,
    testing::Values(SeekCase{"BackWithinAStage", "won.replay", {{1000, 700}}, false},
                    SeekCase{"BackToTheFirstFrame", "won.replay", {{250, 1}}, false},
                    SeekCase{"BackOverStages", "won.replay", {{7000, 1000}}, false},
                    SeekCase{"ForwardThenBack", "won.replay", {{100, 4000}, {4100, 3900}}, false},
                    SeekCase{"BackOverLives", "lost.replay", {{2900, 650}}, false},
                    SeekCase{"BackFromTheEnd", "won.replay", {{15588, 15000}}, true}),
    [](const testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
