// Plays every score of the game and writes the sounds under their names.
#pragma once

#include <string>

// How the sounds are stored. The desktop keeps the jingles and effects as
// WAV; the browser, which downloads them at every first visit, takes all of
// them as Ogg Vorbis under the same names (the game tells the two apart by
// their content) and the tunes at a lower bit rate.
struct SoundEncoding {
    float musicQuality;  // libvorbis's quality, -0.1 to 1
    bool shortSoundsAsOgg;
    float shortSoundQuality;
};
constexpr SoundEncoding DesktopSounds{0.5f, false, 0.0f};
constexpr SoundEncoding WebSounds{-0.1f, true, 0.4f};

bool writeSounds(const std::string& musicDir, const std::string& dataDir,
                 const SoundEncoding& encoding);
