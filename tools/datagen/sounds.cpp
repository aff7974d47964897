/*
 * Takes each entry of a fixed table from score text to sound file: the score is read, played into
 * samples, levelled to 16 bits and stored as WAV or Ogg Vorbis. Tunes are Vorbis in every build,
 * the short sounds only when the encoding asks for it. The first failure ends the whole run,
 * leaving the files already written in place.
 */
#include "tools/datagen/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data_files.h"
#include "tools/datagen/score.h"
#include "tools/datagen/sound_files.h"
#include "tools/datagen/synth.h"

namespace {

struct ScoredSound {
    const char* score;                  // music/<score>.txt
    // A reference, so the SoundFile it names must live as long as the table.
    const data_files::SoundFile& file;  // what the game loads
    bool music;
};

const ScoredSound Scores[] = {
    {"fusion", data_files::FusionSound, false}, {"catch", data_files::CatchSound, false},
    {"flash", data_files::FlashSound, false},   {"title", data_files::TitleMusic, true},
    {"intro", data_files::IntroJingle, false},  {"play", data_files::PlayMusic, true},
    {"miss", data_files::MissSound, false},     {"clear", data_files::ClearJingle, false},
    {"ending", data_files::EndingMusic, true},  {"gameover", data_files::EndOfGameJingle, false},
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
    // A loudness of -17 dBFS is a level of about 0.141, so an RMS of 0.2 gives a gain of about
    // 0.71. Silence gets a gain of 0 instead of a division by zero.
    double gain = rms > 0 ? std::pow(10.0, loudness / 20) / rms : 0;
    // With that gain a peak of 1.5 would reach 1.06; the WAV limit of about 0.841 lowers the gain
    // to 0.56, and the piece ends up quieter than its score wants. The limit also keeps the
    // rounded samples below within 16 bits.
    if (peak * gain > peakLimit) gain = peakLimit / peak;
    std::vector<int16_t> out;
    out.reserve(samples.size());
    for (double s : samples) out.push_back(static_cast<int16_t>(std::lround(s * gain * 32767)));
    return out;
}

}  // namespace

bool writeSounds(const std::string& musicDir, const std::string& dataDir,
                 const SoundEncoding& encoding) {
    int serial = 0x5645534b;  // the same stream serials at every build
    for (const ScoredSound& sound : Scores) {
        Score score;
        if (!readScore(musicDir + "/" + sound.score + ".txt", score)) return false;
        const bool ogg = sound.music || encoding.shortSoundsAsOgg;
        const std::vector<int16_t> samples = levelled(play(score), score.loudness, ogg);
        const std::string path = dataDir + "/" + data_files::fileName(sound.file.name);
        const float quality = sound.music ? encoding.musicQuality : encoding.shortSoundQuality;
        // The serial advances only for Vorbis files, in table order, so a new entry in the middle
        // changes the serials of the Vorbis files after it.
        const bool written =
            ogg ? writeOgg(samples, serial++, quality, path) : writeWav(samples, path);
        if (!written) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
