// Every sound the game plays, as the desktop stores it and as the browser
// build does (all Ogg Vorbis, web/data): it decodes, lasts as long as its
// phase should, stays clear of clipping, and the looped music runs on
// without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "tests/data/decoded.h"

namespace {

// The tests treat only Effect differently: effects sit out the loudness comparison, while jingles
// and music are measured together.
enum class Kind { Effect, Jingle, Music };

// ogg describes the desktop's file alone, since the browser build stores every sound as Ogg.
// looped does not follow from kind: one of the music rows is not looped.
struct SoundEntry {
    const char* name;
    Kind kind;
    bool ogg;
    bool looped;
    double shortest, longest;  // seconds
};

void PrintTo(const SoundEntry& entry, std::ostream* out) { *out << entry.name; }

enum class Build { Desktop, Web };
constexpr Build Builds[] = {Build::Desktop, Build::Web};

void PrintTo(Build build, std::ostream* out) { *out << (build == Build::Web ? "web" : "desktop"); }

using StoredSound = std::tuple<SoundEntry, Build>;

constexpr SoundEntry Catalogue[] = {
    {"gattai.wav", Kind::Effect, false, false, 0.1, 0.8},
    {"getty.wav", Kind::Effect, false, false, 0.1, 0.8},
    {"flash.wav", Kind::Effect, false, false, 0.1, 0.8},
    {"BGM019-070126-shishanonemurudoukutsu-wav.ogg", Kind::Music, true, true, 40, 90},
    {"ME020-100511-surprise04-wav.wav", Kind::Jingle, false, false, 2, 3},
    {"BGM129-110921-urameiro-wav.ogg", Kind::Music, true, true, 40, 90},
    {"miss.wav", Kind::Jingle, false, false, 2, 3},
    {"ME031-110124-sleep03-wav.wav", Kind::Jingle, false, false, 3, 4},
    {"BGM030-070414-chinjyuunomori-wav.ogg", Kind::Music, true, false, 30, 60},
    {"ME008-090401-sleap02-wav.wav", Kind::Jingle, false, false, 3, 5},
};

// -1 dBFS on the 16-bit scale.
const int PeakLimit = static_cast<int>(32767 * std::pow(10.0, -1.0 / 20));

// Each file is decoded once for all the tests that listen to it, as the
// format its build stores it in.
const Sound& decoded(const SoundEntry& entry, Build build) {
    static std::map<std::string, Sound> sounds;
    const std::string path = build == Build::Web ? webDataFile(entry.name) : dataFile(entry.name);
    const auto known = sounds.find(path);
    if (known != sounds.end()) return known->second;
    // The element is made before decoding, so a file that fails is reported once and later callers
    // get the stored result without a new failure. The returned references stay valid because
    // std::map does not move its elements.
    Sound& sound = sounds[path];
    const bool ogg = entry.ogg || build == Build::Web;
    const bool ok = ogg ? decodeOgg(path, sound) : decodeWav(path, sound);
    EXPECT_TRUE(ok) << path;
    return sound;
}

// Mean power against full scale, in decibels; 10 and not 20 before the logarithm because the
// samples are already squared. A steady 16384 gives a quarter of full power, about -6 dB. Silence
// gives minus infinity, and an empty sound 0 / 0, which is not a number.
double rmsDb(const Sound& sound) {
    double power = 0;
    for (int16_t s : sound.samples) power += double(s) * s;
    return 10 * std::log10(power / sound.samples.size() / (32768.0 * 32768.0));
}

class SoundFile : public testing::TestWithParam<StoredSound> {
protected:
    const SoundEntry& entry() const { return std::get<0>(GetParam()); }
    const Sound& sound() const { return decoded(entry(), std::get<1>(GetParam())); }
};

TEST_P(SoundFile, DecodesAt44kHzWithItsLength) {
    const SoundEntry& entry = this->entry();
    const Sound& sound = this->sound();
    ASSERT_FALSE(sound.samples.empty());
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.bits, 16);
    EXPECT_GE(sound.seconds(), entry.shortest) << entry.name;
    EXPECT_LE(sound.seconds(), entry.longest) << entry.name;
}

// PeakLimit comes to 29203, so a peak has to lie above 7300, a quarter of it, and no higher than
// the limit.
TEST_P(SoundFile, PeaksStayUnderMinusOneDecibel) {
    const Sound& sound = this->sound();
    int peak = 0;
    for (int16_t s : sound.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LE(peak, PeakLimit) << entry().name;
    EXPECT_GT(peak, PeakLimit / 4) << entry().name << " is too quiet";
}

TEST_P(SoundFile, StartsAndEndsWithoutAClick) {
    const SoundEntry& entry = this->entry();
    const Sound& sound = this->sound();
    ASSERT_GT(sound.samples.size(), 2u);
    // The typical step between neighbouring samples inside the piece.
    std::vector<int> steps;
    for (size_t i = 1; i < sound.samples.size(); ++i)
        steps.push_back(std::abs(sound.samples[i] - sound.samples[i - 1]));
    // Puts just the 99th percentile in its sorted place, which is cheaper than a full sort: of
    // 1000 steps, the one at index 990. The largest hundredth, such as sharp attacks, thus does
    // not raise the allowance for a click.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int usualStep = steps[steps.size() * 99 / 100];
    const int first = sound.samples.front();
    const int last = sound.samples.back();
    if (entry.looped) {
        // The end runs into the start: that step is like any other.
        EXPECT_LE(std::abs(last - first), usualStep) << entry.name;
    } else {
        // Played once: it fades in from and out to silence.
        EXPECT_LE(std::abs(first), usualStep) << entry.name;
        // A fixed limit, 1/128 of full scale, however large the steps inside the piece are.
        EXPECT_LE(std::abs(last), 256) << entry.name;
    }
}

std::string buildName(Build build) { return build == Build::Web ? "web" : "desktop"; }

// Ten sounds in two builds give 20 runs of each SoundFile test. Dashes are not allowed in test
// names and become underscores, and the build at the end keeps the two runs of a sound apart, as
// in "miss_desktop" and "miss_web".
INSTANTIATE_TEST_SUITE_P(Catalogue, SoundFile,
                         testing::Combine(testing::ValuesIn(Catalogue), testing::ValuesIn(Builds)),
                         [](const testing::TestParamInfo<StoredSound>& info) {
                             std::string name = std::get<0>(info.param).name;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + "_" + buildName(std::get<1>(info.param));
                         });

// Takes the build alone as its parameter, because each test goes through the whole catalogue
// itself.
class Sounds : public testing::TestWithParam<Build> {};

TEST_P(Sounds, MusicAndJinglesPlayAtComparableLoudness) {
    // The start values lie at opposite ends, so the first level measured replaces both, provided
    // it is between -100 and 0 dB.
    double quietest = 0, loudest = -100;
    for (const SoundEntry& entry : Catalogue) {
        if (entry.kind == Kind::Effect) continue;
        const double level = rmsDb(decoded(entry, GetParam()));
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    EXPECT_LE(loudest - quietest, 3.0);
}

TEST_P(Sounds, LoopedMusicKeepsItsLevelAcrossTheSeam) {
    for (const SoundEntry& entry : Catalogue) {
        if (!entry.looped) continue;
        const Sound& sound = decoded(entry, GetParam());
        // The last and the first tenth of a second, and the whole.
        const size_t window = 4410;
        // Reads window samples from the given index on, so the sound must hold at least 4410 of
        // them.
        auto rms = [&](size_t from) {
            double power = 0;
            for (size_t i = from; i < from + window; ++i)
                power += double(sound.samples[i]) * sound.samples[i];
            return std::sqrt(power / window);
        };
        const double end = rms(sound.samples.size() - window);
        const double start = rms(0);
        // Together the two checks keep the levels within a factor of four, about 12 dB: with an
        // end of 4000, the start must lie between 1000 and 16000. Silence on both sides fails too,
        // as the comparison is strict.
        EXPECT_GT(start, 0.25 * end) << entry.name << " drops out as it starts over";
        EXPECT_GT(end, 0.25 * start) << entry.name << " fades before it starts over";
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, Sounds, testing::ValuesIn(Builds),
                         [](const testing::TestParamInfo<Build>& info) {
                             return buildName(info.param);
                         });

}  // namespace
