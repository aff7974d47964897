// Every loaded sound, by handle, with its playback copies. The mixer reads
// this from the audio thread: changes are made under core::lockAudio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::common {

// One playback copy of a sound.
struct Voice {
    int64_t position = 0;  // next frame to sound
    bool playing = false;
    bool looping = false;
};

struct Sound {
    std::vector<int16_t> frames;  // 44100 Hz stereo, interleaved
    int64_t frameCount = 0;
    int32_t gain = 65536;  // amplitude, 65536 for full volume
    std::vector<Voice> voices;
    size_t nextVoice = 0;  // the copy the next play takes
};

constexpr int MaxCopies = 16;

// Stores the sound under the audio lock; its handle.
int storeSound(Sound&& sound);
// nullptr for -1 and every other handle that holds no sound. Call under the
// audio lock (or from the mixer).
Sound* soundAt(int handle);
std::vector<Sound>& allSounds();

// The handle an earlier load with the same key gave, or -1.
int soundLoadedBefore(const std::string& loadKey);
void rememberSoundLoad(const std::string& loadKey, int handle);

void releaseSounds();

}  // namespace platform::common
