// Sounds keep their timing whether they are heard through an audio device
// or run on the silent clock with no device, and they stand still while the
// window is inactive. On a clock of rate 0 (a replay watched as fast as the
// machine can) time passes only by the game's waits, and sounds with it.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

#include <unistd.h>

#include "tests/sdl/dummy_video.h"
#include "tests/sdl/tone_wav.h"

namespace sdl_test {
namespace {

constexpr Tone OneSecond{440, 1000, 8000};

struct AudioCase {
    const char* driver;  // "none" opens no device
    bool heard;
};

void PrintTo(const AudioCase& audio, std::ostream* out) { *out << "audio driver " << audio.driver; }

class SoundTiming : public DummyVideo, public ::testing::WithParamInterface<AudioCase> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startOn(GetParam().driver));
        ASSERT_EQ(platform::sdl::audioHeard(), GetParam().heard);
        wavPath = ::testing::TempDir() + "vesk_tone_" + std::to_string(getpid()) + ".wav";
        ASSERT_TRUE(writeToneWav(wavPath, OneSecond));
        sound = platform::loadSound(wavPath.c_str(), 3);
        ASSERT_NE(sound, -1);
    }
    void TearDown() override {
        platform::setClockRate(1);
        DummyVideo::TearDown();
        std::remove(wavPath.c_str());
    }

    // Handles messages for ms of real time, as the game's frames do.
    static void runFrames(int ms) {
        const int start = platform::milliseconds();
        while (platform::milliseconds() - start < ms) {
            ASSERT_EQ(platform::processMessages(), 0);
            platform::wait(16);
        }
    }

    std::string wavPath;
    int sound = -1;
};

TEST_P(SoundTiming, SoundEndsAfterItsLength) {
    platform::playSound(sound, platform::PlayOnce, 1);
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    runFrames(300);
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    runFrames(1200);  // the device's buffer may hold back the end a little
    EXPECT_EQ(platform::soundPlaying(sound), 0);
}

TEST_P(SoundTiming, SoundStandsStillWhileTheWindowIsInactive) {
    platform::playSound(sound, platform::PlayOnce, 1);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    std::thread other([] {
        SDL_Delay(1500);  // longer than the whole sound
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    ASSERT_EQ(platform::processMessages(), 0);
    other.join();
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    runFrames(1500);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
}

TEST_P(SoundTiming, AtRateZeroTimePassesByTheWaitsAloneAndTheSoundWithIt) {
    platform::setClockRate(0);
    const int start = platform::milliseconds();
    platform::playSound(sound, platform::PlayOnce, 1);
    platform::wait(600);
    SDL_Delay(200);  // real time, which this clock does not count
    platform::wait(399);
    EXPECT_EQ(platform::milliseconds() - start, 999);
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    platform::wait(2);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
    // Back at rate 1 the clock goes on from where it stood.
    const int stood = platform::milliseconds();
    platform::setClockRate(1);
    EXPECT_GE(platform::milliseconds(), stood);
}

INSTANTIATE_TEST_SUITE_P(DeviceOrSilentClock, SoundTiming,
                         ::testing::Values(AudioCase{"dummy", true}, AudioCase{"none", false}),
                         [](const auto& info) {
                             return std::string(info.param.heard ? "Device" : "NoDevice");
                         });

}  // namespace
}  // namespace sdl_test
