#include "tools/datagen/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/datagen/score.h"
#include "tools/datagen/sound_files.h"
#include "tools/datagen/synth.h"

namespace {

struct SoundFile {
    const char* score;  // music/<score>.txt
    const char* file;   // the name the game loads
    bool ogg;
};

constexpr SoundFile Catalogue[] = {
    {"fusion", "gattai.wav", false},
    {"catch", "getty.wav", false},
    {"flash", "flash.wav", false},
    {"title", "BGM019-070126-shishanonemurudoukutsu-wav.ogg", true},
    {"intro", "ME020-100511-surprise04-wav.wav", false},
    {"play", "BGM129-110921-urameiro-wav.ogg", true},
    {"miss", "miss.wav", false},
    {"clear", "ME031-110124-sleep03-wav.wav", false},
    {"ending", "BGM030-070414-chinjyuunomori-wav.ogg", true},
    {"gameover", "ME008-090401-sleap02-wav.wav", false},
};

// Brings the piece to the score's loudness, but never past the peak the
// file may reach: -1.5 dBFS for WAV, -3 dBFS for Vorbis, whose decoding may
// overshoot a little.
std::vector<int16_t> levelled(const std::vector<double>& samples, double loudness, bool ogg) {
    double peak = 0, power = 0;
    for (double s : samples) {
        peak = std::max(peak, std::fabs(s));
        power += s * s;
    }
    const double rms = std::sqrt(power / static_cast<double>(samples.size()));
    const double peakLimit = std::pow(10.0, (ogg ? -3.0 : -1.5) / 20);
    double gain = rms > 0 ? std::pow(10.0, loudness / 20) / rms : 0;
    if (peak * gain > peakLimit) gain = peakLimit / peak;
    std::vector<int16_t> out;
    out.reserve(samples.size());
    for (double s : samples) out.push_back(static_cast<int16_t>(std::lround(s * gain * 32767)));
    return out;
}

}  // namespace

bool writeSounds(const std::string& musicDir, const std::string& dataDir) {
    int serial = 0x5645534b;  // the same stream serials at every build
    for (const SoundFile& sound : Catalogue) {
        Score score;
        if (!readScore(musicDir + "/" + sound.score + ".txt", score)) return false;
        const std::vector<int16_t> samples = levelled(play(score), score.loudness, sound.ogg);
        const std::string path = dataDir + "/" + sound.file;
        const bool written =
            sound.ogg ? writeOgg(samples, serial++, path) : writeWav(samples, path);
        if (!written) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
