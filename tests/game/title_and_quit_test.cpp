// The run's beginning and its end: the start-up, the Title and the start of a
// game, and quitting from any frame or wait step.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/whole_game.h"
#include "game/flow/game_flow.h"
#include "game/flow/title_keys.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/game/flow_fixture.h"

namespace game_test {
namespace {

using headless::SoundCall;

// The parameter is the number of Title frames that pass before the start bit is seen.
class TitleStart : public GameFlowTest, public testing::WithParamInterface<int> {};

TEST_P(TitleStart, StartsTheGameAtTheFirstTitleReadWithTheStartBit) {
    const int framesWithoutStart = GetParam();
    writeStage(1, {}, {});
    GameRecorder game;
    // Reads count from 0: with a parameter of 3, reads 0, 1 and 2 give no button and read 3 gives
    // the start bit, 0x10.
    game.titlePad = [&](int read) { return read < framesWithoutStart ? 0 : 0x10; };
    // Lets the run go on only while no Play frame is recorded, so it ends after the first one and
    // the counts below stay small.
    game.carryOn = [](const GameRecorder& g) { return g.plays.empty(); };

    ASSERT_EQ(game.run(), 0);

    // The start test comes before the frame is drawn.
    int titleFlips = 0;
    int introFlips = 0;
    // The flips carry no phase, so the screen each one shows is told from the colour of chosen
    // pixels: the corner for the Title, the banner for the Stage intro.
    for (const FlipRecord& flip : game.flips) {
        if (flip.corner == rgb565(titleColour())) {
            ++titleFlips;
            EXPECT_EQ(flip.playFrames, 0);
        }
        if (flip.banner == rgb565(wordColour(0))) {
            ++introFlips;
            EXPECT_EQ(flip.bannerDigit, rgb565(digitColour(1)));
            EXPECT_EQ(flip.boxEdge, rgb565(Black));
            EXPECT_EQ(flip.panelStage, rgb565(digitColour(1)));
            EXPECT_EQ(flip.corner, rgb565(Black)) << "the field is not drawn";
        }
    }
    // The read that sees the start bit draws no Title frame, so a parameter of 3 gives three Title
    // flips and a parameter of 0 gives none.
    EXPECT_EQ(titleFlips, framesWithoutStart);
    // The intro's length is not fixed here; the sums below use the number that was counted.
    EXPECT_GE(introFlips, 1);
    // The one flip added is the Play frame's. The equality also shows that no flip was of some
    // other kind, which the loop would have passed over uncounted.
    EXPECT_EQ(game.flips.size(), static_cast<size_t>(titleFlips + introFlips + 1));

    // The first Play frame of a game.
    ASSERT_EQ(game.plays.size(), 1u);
    const PlayRecord& first = game.plays[0];
    EXPECT_EQ(first.player.x, 0);
    EXPECT_EQ(first.player.y, 0);
    EXPECT_EQ(first.imageFrame, 2);
    EXPECT_EQ(first.playerPixel, rgb565(playerColour(2)));
    EXPECT_EQ(first.stage, 1);
    EXPECT_EQ(first.time, 100);
    // The first Play frame is recorded after its tick has been counted, hence 1 and not 0.
    EXPECT_EQ(first.tick, 1);
    EXPECT_EQ(first.lives, 4);
    EXPECT_EQ(first.score, 0);
    EXPECT_EQ(first.highScore, 0);
    EXPECT_EQ(first.toAppear, 15);
    // Each flip takes one StepMs, the Play frame's own included. With three Title flips the clock
    // stands at (3 + introFlips + 1) steps.
    EXPECT_EQ(first.clock, StepMs * (titleFlips + introFlips + 1));

    // Title music looped, stopped by the intro, whose jingle plays once and
    // gives way to the looped Play music.
    const auto& log = headless::soundLog();
    // This has to be an ASSERT: the lines below index up to log[4], and a shorter log would be
    // read past its end. It also rules out any further sound call.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].call, SoundCall::PlayLoop);
    EXPECT_EQ(log[1].call, SoundCall::Stop);
    EXPECT_EQ(log[1].handle, log[0].handle);
    // The music stops in the same frame that reads the start bit: at 0 ms for a parameter of 0,
    // and after three full steps for a parameter of 3.
    EXPECT_EQ(log[1].ms, StepMs * framesWithoutStart);
    EXPECT_EQ(log[2].call, SoundCall::PlayOnce);
    EXPECT_EQ(log[3].call, SoundCall::Stop);
    EXPECT_EQ(log[3].handle, log[2].handle);
    EXPECT_EQ(log[4].call, SoundCall::PlayLoop);
    // The Play music must be a sound of its own, neither the Title's loop started again nor the
    // jingle.
    EXPECT_NE(log[4].handle, log[0].handle);
    EXPECT_NE(log[4].handle, log[2].handle);
}

// With 0 the start bit is there at the very first read, so the game must begin without showing the
// Title at all.
INSTANTIATE_TEST_SUITE_P(FramesBeforeStart, TitleStart, testing::Values(0, 3));

struct QuitCase {
    const char* name;
    bool vesk;  // a vesk to catch at the start tile: a quick Stage clear
    // Arms the quit on the recorder; the trigger notes the clock and flips.
    std::function<void(GameRecorder&, std::function<void()> trigger)> arm;
    int playFramesAfter;  // Play frames after the trigger
    // Flips recorded after the trigger. A quit raised from a flip hook expects 0, since that flip
    // is already counted; one raised from a Play frame's record expects 1, since that frame's flip
    // is still to come.
    int flipsAfter;
    // Time on the headless clock from the trigger to the end of the run.
    int msAfter;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

// The key stays down, since nothing here lets it go, so it does not matter at which later step the
// game looks at it.
void pressEscape() { headless::setKey(platform::KeyEscape, true); }

class Quitting : public GameFlowTest, public testing::WithParamInterface<QuitCase> {};

// Each case raises a quit at a chosen moment. The trigger notes the clock and the counts just
// before that, and the differences after the run show how much the game still did before it
// returned 0.
TEST_P(Quitting, EndsTheRunWithZeroAtTheNextQuitCheck) {
    const QuitCase& c = GetParam();
    // The player starts at (0, 0), so a vesk on that tile is caught without any movement and the
    // Stage clear comes without steering.
    writeStage(1, {}, c.vesk ? std::vector<Cell>{{0, 0, 1}} : std::vector<Cell>{});
    GameRecorder game;
    // Reads 0 to 3 hold no button, so flips 1 to 4 belong to the Title and the intro begins with
    // flip 5. The cases rely on this: flip 2 is a Title frame and flip 6 an intro frame.
    game.titlePad = [](int read) { return read < 4 ? 0 : 0x10; };
    // Stays -1 unless the trigger runs, a value the clock cannot give.
    int64_t triggerClock = -1;
    size_t triggerFlips = 0;
    size_t triggerPlays = 0;
    // The trigger holds references to these locals and to the recorder, so it may only be called
    // while this test body is running, as it is within game.run().
    c.arm(game, [&] {
        triggerClock = headless::clock();
        triggerFlips = game.flips.size();
        triggerPlays = game.plays.size();
    });

    ASSERT_EQ(game.run(), 0);

    // Without a trigger the counts would be taken from 0 and the differences would cover the whole
    // run, so the test stops here with a clear message.
    ASSERT_GE(triggerClock, 0) << "the quit was never triggered";
    EXPECT_EQ(game.plays.size() - triggerPlays, static_cast<size_t>(c.playFramesAfter));
    EXPECT_EQ(game.flips.size() - triggerFlips, static_cast<size_t>(c.flipsAfter));
    EXPECT_EQ(headless::clock() - triggerClock, c.msAfter);
}

INSTANTIATE_TEST_SUITE_P(Moments, Quitting,
                         testing::Values(
                             // A flip hook runs before the frame's pacing, so the frame still
                             // fills its 16 ms.
                             QuitCase{"Escape in a Title frame", false,
                                      [](GameRecorder& g, std::function<void()> trigger) {
                                          // The trigger is captured by value: arm has returned,
                                          // and its parameter is gone, by the time the hook is
                                          // called during the run.
                                          g.onFlip = [trigger](int flips) {
                                              // The comparison is for equality, so the quit is
                                              // raised at one flip only. The trigger comes first,
                                              // so that the snapshot is taken before the quit.
                                              if (flips == 2) {
                                                  trigger();
                                                  pressEscape();
                                              }
                                          };
                                      },
                                      0, 0, StepMs},
                             QuitCase{"window closed in the Stage intro", false,
                                      [](GameRecorder& g, std::function<void()> trigger) {
                                          g.onFlip = [trigger](int flips) {
                                              if (flips == 6) {
                                                  trigger();
                                                  headless::closeWindow();
                                              }
                                          };
                                      },
                                      0, 0, StepMs},
                             QuitCase{"window closed after a Play frame", false,
                                      [](GameRecorder& g, std::function<void()> trigger) {
                                          // This hook runs before the frame's flip is recorded.
                                          // The frame is still shown and paced, so one flip and
                                          // one step follow, but no further Play frame.
                                          g.onPlayFrame = [trigger](const PlayRecord& play) {
                                              if (play.frame == 10) {
                                                  trigger();
                                                  headless::closeWindow();
                                              }
                                          };
                                      },
                                      0, 1, StepMs},
                             QuitCase{"Escape in the Stage clear's wait", true,
                                      [](GameRecorder& g, std::function<void()> trigger) {
                                          // The event comes before the wait for the clear's
                                          // jingle. The wait must notice the key after a single
                                          // step, without drawing, rather than last until the
                                          // sound ends.
                                          g.onEvent = [trigger](Phase event) {
                                              if (event == Phase::StageClear) {
                                                  trigger();
                                                  pressEscape();
                                              }
                                          };
                                      },
                                      0, 0, StepMs},
                             QuitCase{"window closed in the Miss's wait", false,
                                      [](GameRecorder& g, std::function<void()> trigger) {
                                          // The stage holds no vesk to catch, so no Stage clear
                                          // can come first and the run goes on in Play until the
                                          // Miss. Its wait, too, must end after one step.
                                          g.onEvent = [trigger](Phase event) {
                                              if (event == Phase::Miss) {
                                                  trigger();
                                                  headless::closeWindow();
                                              }
                                          };
                                      },
                                      0, 0, StepMs}));

// A clock still at 0 shows that not even one frame was paced, and the empty log that no music was
// started before the failure was noticed.
TEST_F(GameFlowTest, StartFailureReturnsMinusOneAndDoesNothingElse) {
    headless::setStartFails(true);
    EXPECT_EQ(runWholeGame(WindowModeFullScreen), -1);
    EXPECT_EQ(headless::flipCount(), 0);
    EXPECT_TRUE(headless::soundLog().empty());
    EXPECT_EQ(headless::clock(), 0);
}

TEST_F(GameFlowTest, WithoutHooksTheGameRunsUntilEscapeIsHeld) {
    writeStage(1, {}, {});
    int flips = 0;
    // The start bit is held from the outset, so the game leaves the Title at its first read, with
    // no recorder to steer it.
    headless::setPad(0x10);
    headless::setFlipHook(
        [](void* context) {
            // The hook is a plain function pointer and cannot capture, so the counter travels
            // through the context pointer and must outlive the run.
            int& count = *static_cast<int*>(context);
            if (++count == 200) {
                headless::setKey(platform::KeyEscape, true);
            }
        },
        &flips);

    EXPECT_EQ(runWholeGame(WindowModeWindowed), 0);
    EXPECT_EQ(flips, 200);
    // The frame that sees Escape go down at its flip is still paced in full, so 200 flips take
    // exactly 200 steps, and there is no flip 201.
    EXPECT_EQ(headless::clock(), 200 * StepMs);
}

// The game knows its screens only from the table it is given: a run given
// none opens none, whatever key the Title sees held, and a game begins.
TEST_F(GameFlowTest, ARunGivenNoScreensOpensNoneFromTheTitle) {
    writeStage(1, {}, {});
    // All three keys are down before the run starts, so the Title sees them at its first read,
    // together with the start bit.
    for (const int key : {SettingsKey, RecordsKey, EditorKey}) headless::setKey(key, true);
    headless::setPad(0x10);
    std::vector<Phase> phases;
    GameHooks hooks{&phases,
                    [](void* context, Phase phase) {
                        static_cast<std::vector<Phase>*>(context)->push_back(phase);
                    },
                    nullptr,
                    [](void* context) {
                        // Ends the run once Play is the latest phase. back() needs at least one
                        // entry, so a phase must have been reported before this is first asked.
                        return static_cast<std::vector<Phase>*>(context)->back() != Phase::Play;
                    }};
    GameSetup setup;
    setup.hooks = &hooks;

    EXPECT_EQ(runGame(setup), 0);
    // A screen opened from the Title would break this exact sequence. Quit comes last because the
    // hook above ends the run during Play.
    const std::vector<Phase> expected{Phase::Title, Phase::StageIntro, Phase::Play, Phase::Quit};
    EXPECT_EQ(phases, expected);
}

}  // namespace
}  // namespace game_test
