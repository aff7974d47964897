/*
 * Plays WAV files that hold one steady value and reads the mixed level, so the level tells how
 * many copies sound and how loud: three copies of 1000 read as 3000. Time moves only when a test
 * calls platform::wait or renders frames, which makes the end of a sound exact. Reading the level
 * renders one frame and so moves the sounds on by 1/44100 s; the waits leave room for that. The
 * tests cover copies, pausing, looping, handles, loading again, volumes and group levels.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/platform/platform_test.h"
#include "tests/platform/sound_test_helpers.h"
#include "tests/support/fixture_files.h"

namespace {

// A mono 44100 Hz sound holding one value for the given time.
int loadSteadySound(const std::string& name, int16_t value, int milliseconds, int copies = 3) {
    // 100 ms gives 4410 samples. The product is formed in int, which holds it up to 48695 ms. At
    // 44100 Hz the file already has the mixer's rate, so the value is heard unchanged.
    const std::vector<int16_t> samples(static_cast<size_t>(44100 * milliseconds / 1000), value);
    if (!test_support::writeWav(name, 44100, 1, 16, samples)) return -1;
    return platform::loadSound(name.c_str(), copies);
}

using SoundPlayTest = PlatformTest;

TEST_F(SoundPlayTest, CopiesAreTakenInTurnAndRestarted) {
    const int sound = loadSteadySound("data/steady.wav", 1000, 100);
    ASSERT_GE(sound, 0);
    for (int copy = 0; copy < 3; ++copy) {
        platform::playSound(sound, platform::PlayOnce, 1);
        platform::wait(10);
    }
    // The copies began at 0, 10 and 20 ms and would end at 100, 110 and 120 ms.
    EXPECT_EQ(currentLevel(), 3000);
    // The fourth play takes the first copy again from its start: still three
    // copies sound, and the first now ends at 130 ms.
    platform::playSound(sound, platform::PlayOnce, 1);
    EXPECT_EQ(currentLevel(), 3000);
    platform::wait(75);  // 105 ms
    // Had the fourth play been dropped, the first copy would have ended at 100 ms and this would
    // read 2000.
    EXPECT_EQ(currentLevel(), 3000);
    platform::wait(10);  // 115 ms: the second copy has ended
    EXPECT_EQ(currentLevel(), 2000);
    platform::wait(10);  // 125 ms: the third too
    EXPECT_EQ(currentLevel(), 1000);
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    platform::wait(10);  // 135 ms
    EXPECT_EQ(currentLevel(), 0);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
}

// The first play would end at 100 ms and the restarted one ends at 160 ms, so sounding at 150 ms
// proves the restart. A level of 1000 rather than 2000 proves that the two plays do not overlap.
TEST_F(SoundPlayTest, OneCopyRestartsItselfFromTheStart) {
    const int sound = loadSteadySound("data/steady.wav", 1000, 100, 1);
    platform::playSound(sound, platform::PlayOnce, 1);
    platform::wait(60);
    platform::playSound(sound, platform::PlayOnce, 1);
    EXPECT_EQ(currentLevel(), 1000);
    platform::wait(90);  // 150 ms: 90 ms into the restarted play
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    platform::wait(11);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
}

TEST_F(SoundPlayTest, PausedSoundsHoldWhereTheyAreAndGoOnAfterwards) {
    const int sound = loadSteadySound("data/steady.wav", 1000, 100, 1);
    platform::playSound(sound, platform::PlayOnce, 1);
    platform::wait(60);
    platform::pauseSounds(1);
    EXPECT_EQ(currentLevel(), 0);
    platform::wait(500);
    // A paused sound still counts as playing, though it is silent.
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    platform::pauseSounds(0);
    EXPECT_EQ(currentLevel(), 1000);
    // 60 ms before the pause and 39 after it make 99 of the 100 ms; the 500 ms spent paused do not
    // count.
    platform::wait(39);
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    platform::wait(2);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
}

TEST_F(SoundPlayTest, SoundPlayingEndsExactlyWithTheSoundOnTheVirtualClock) {
    const int sound = loadSteadySound("data/second.wav", 1000, 1000);
    platform::playSound(sound, platform::PlayOnce, 1);
    // One millisecond is 44.1 frames, so the fraction has to carry over from wait to wait. With 44
    // frames a wait, 1000 waits would reach only 44000 of the 44100 frames and the sound would
    // still be playing at the end.
    for (int ms = 0; ms < 999; ++ms) platform::wait(1);
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    platform::wait(1);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
}

TEST_F(SoundPlayTest, LoopedSoundPlaysUntilStopped) {
    const int sound = loadSteadySound("data/loop.wav", 1000, 100);
    platform::playSound(sound, platform::PlayLoop, 1);
    // Fifty times the length of the sound.
    platform::wait(5000);
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    EXPECT_EQ(currentLevel(), 1000);
    platform::stopSound(sound);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
    EXPECT_EQ(currentLevel(), 0);
}

// One copy plays once and the other loops, so the stop has to reach both kinds of play.
TEST_F(SoundPlayTest, StopSilencesEveryCopy) {
    const int sound = loadSteadySound("data/steady.wav", 1000, 100);
    platform::playSound(sound, platform::PlayOnce, 1);
    platform::playSound(sound, platform::PlayLoop, 1);
    platform::stopSound(sound);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
    EXPECT_EQ(currentLevel(), 0);
}

TEST_F(SoundPlayTest, InvalidHandlesAreMinusOneAndDoNothing) {
    const int sound = loadSteadySound("data/steady.wav", 1000, 100);
    // Below the range, the first handle not yet given out, and one far beyond. The calls before
    // soundPlaying must pass without effect, which the check on the real sound afterwards
    // confirms.
    for (const int handle : {-1, sound + 1, 1 << 30}) {
        platform::playSound(handle, platform::PlayOnce, 1);
        platform::setSoundVolume(10, handle);
        platform::stopSound(handle);
        EXPECT_EQ(platform::soundPlaying(handle), -1) << handle;
    }
    // 0 means a known sound that is not playing, as against -1 for an unknown handle.
    EXPECT_EQ(platform::soundPlaying(sound), 0);
    EXPECT_EQ(platform::loadSound("data/missing.wav", 3), -1);
    EXPECT_EQ(platform::loadSound(nullptr, 3), -1);
}

TEST_F(SoundPlayTest, OtherPlayTypesDoNothing) {
    const int sound = loadSteadySound("data/steady.wav", 1000, 100);
    platform::playSound(sound, 0, 1);
    platform::playSound(sound, 2, 1);
    EXPECT_EQ(platform::soundPlaying(sound), 0);
}

// The sum 60000 is held at 32767; wrapped to 16 bits it would turn into -5536. The loud sound is
// stopped before the low one plays, as the two would otherwise cancel out.
TEST_F(SoundPlayTest, MixingSaturates) {
    const int loud = loadSteadySound("data/loud.wav", 30000, 100);
    const int low = loadSteadySound("data/low.wav", -30000, 100);
    platform::playSound(loud, platform::PlayOnce, 1);
    platform::playSound(loud, platform::PlayOnce, 1);
    EXPECT_EQ(currentLevel(), 32767);
    platform::stopSound(loud);
    platform::playSound(low, platform::PlayOnce, 1);
    platform::playSound(low, platform::PlayOnce, 1);
    EXPECT_EQ(currentLevel(), -32768);
}

TEST_F(SoundPlayTest, SameFileLoadedAgainGivesTheSameHandle) {
    const int sound = loadSteadySound("data/steady.wav", 1000, 100);
    for (int time = 0; time < 20; ++time)
        EXPECT_EQ(platform::loadSound("data/steady.wav", 3), sound);
    // The path is compared after its ".." is resolved. The number of copies is part of the match
    // as well, so asking for 2 instead of 3 gives another handle.
    EXPECT_EQ(platform::loadSound("data/../data/steady.wav", 3), sound);
    EXPECT_NE(platform::loadSound("data/steady.wav", 2), sound);
}

// Two files of the same content are two sounds: stopping one leaves the
// other playing.
TEST_F(SoundPlayTest, OtherFilesAndChangedFilesAreLoadedAnew) {
    const int title = loadSteadySound("data/title.wav", 1000, 100);
    const int play = loadSteadySound("data/play.wav", 1000, 100);
    EXPECT_NE(play, title);
    platform::playSound(title, platform::PlayLoop, 1);
    platform::playSound(play, platform::PlayLoop, 1);
    platform::stopSound(title);
    EXPECT_EQ(platform::soundPlaying(play), 1);

    // Rewrites title.wav with other samples. The path and the copies are the same as before, so
    // only the changed file can lead to a new handle.
    const int louder = loadSteadySound("data/title.wav", 2000, 100);
    EXPECT_NE(louder, title);
    EXPECT_NE(louder, play);
}

TEST_F(SoundPlayTest, EndLibraryReleasesEverySound) {
    const int sound = loadSteadySound("data/steady.wav", 1000, 100);
    platform::playSound(sound, platform::PlayLoop, 1);
    platform::endLibrary();
    // -1 rather than 0: the handle itself is gone, not merely silent.
    EXPECT_EQ(platform::soundPlaying(sound), -1);
    EXPECT_EQ(currentLevel(), 0);
}

// The attenuation is in hundredths of a decibel, from 0 for full volume down to -10000 for
// silence.
struct VolumeCase {
    int volume;
    int attenuation;
};

// Uses WithParamInterface because PlatformTest already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class Volume : public PlatformTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(Volume, AttenuatesByTheTruncatedFigure) {
    EXPECT_EQ(platform::volumeToAttenuation(GetParam().volume), GetParam().attenuation);
}

TEST_P(Volume, ScalesWhatTheMixerPlays) {
    const int sound = loadSteadySound("data/steady.wav", 16000, 100);
    platform::setSoundVolume(GetParam().volume, sound);
    platform::playSound(sound, platform::PlayOnce, 1);
    // Hundredths of a decibel become an amplitude factor by 10^(a / 2000): -1513 gives about
    // 0.175, so 16000 plays as about 2803. At -10000 the formula would still leave 0.16, hence the
    // separate case for silence.
    const double expected = GetParam().attenuation <= -10000
                                ? 0.0
                                : 16000.0 * std::pow(10.0, GetParam().attenuation / 2000.0);
    EXPECT_NEAR(currentLevel(), expected, 1.0);
}

// The figures fit 5000 * log10(volume / 255) cut toward zero: 127 gives about -1513.7 and is kept
// as -1513. Volume 1 would give about -12033 and is held at -10000. Volumes outside 0 to 255 act
// as the nearer end.
INSTANTIATE_TEST_SUITE_P(Volumes, Volume,
                         ::testing::Values(VolumeCase{255, 0}, VolumeCase{127, -1513},
                                           VolumeCase{76, -2628}, VolumeCase{200, -527},
                                           VolumeCase{1, -10000}, VolumeCase{0, -10000},
                                           VolumeCase{-5, -10000}, VolumeCase{300, 0}));

// A group's level reaches its sounds already playing and those given to it
// later, and no sound of the other group.
TEST_F(SoundPlayTest, GroupLevelScalesEverySoundOfTheGroup) {
    const int effect = loadSteadySound("data/effect.wav", 8000, 200);
    const int music = loadSteadySound("data/music.wav", 4000, 200);
    platform::setGroupSoundVolume(platform::EffectsGroup, 255, effect);
    platform::setGroupSoundVolume(platform::MusicGroup, 255, music);
    platform::playSound(effect, platform::PlayOnce, 1);
    platform::playSound(music, platform::PlayOnce, 1);
    EXPECT_EQ(currentLevel(), 12000);

    // 255 * 5 / 10 = 127: -1513 hundredths of a decibel.
    platform::setGroupLevel(platform::EffectsGroup, 5, 10);
    // Half the volume is far less than half the amplitude: about 1402 of 8000.
    const double half = 8000.0 * std::pow(10.0, -1513 / 2000.0);
    EXPECT_NEAR(currentLevel(), half + 4000, 1.0);
    // Loaded after the level was set, so it must take up 5/10 on joining the group. The tolerance
    // below is 2 because two scaled sounds are rounded.
    const int later = loadSteadySound("data/later.wav", 8000, 200);
    platform::setGroupSoundVolume(platform::EffectsGroup, 255, later);
    platform::playSound(later, platform::PlayOnce, 1);
    EXPECT_NEAR(currentLevel(), 2 * half + 4000, 2.0);

    // A sound given its own volume leaves the group.
    platform::setSoundVolume(255, later);
    EXPECT_NEAR(currentLevel(), half + 8000 + 4000, 1.0);
    // Back at full level the first effect returns to 8000. The sound that left the group stays at
    // 8000, and with the music that makes 20000.
    platform::setGroupLevel(platform::EffectsGroup, 1, 1);
    EXPECT_EQ(currentLevel(), 20000);
}

TEST_F(SoundPlayTest, VolumeIsKeptForLaterPlays) {
    const int sound = loadSteadySound("data/steady.wav", 16000, 100);
    platform::setSoundVolume(0, sound);
    platform::playSound(sound, platform::PlayOnce, 1);
    // Longer than the 100 ms sound, so the second play begins after the first has ended and shows
    // that the volume outlives a play.
    platform::wait(200);
    platform::playSound(sound, platform::PlayOnce, 1);
    EXPECT_EQ(platform::soundPlaying(sound), 1);
    EXPECT_EQ(currentLevel(), 0);
}

}  // namespace
