// Every loaded sound, by handle, with its playback copies. The mixer reads
// this from the audio thread: changes are made under core::lockAudio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/sound_stream.h"

namespace platform::common {

// One playback copy of a sound.
struct Voice {
    int64_t position = 0;  // next mixer frame to sound
    bool playing = false;
    bool looping = false;
    std::unique_ptr<VoiceReader> reader;  // for a streamed sound: this copy's own reading
};

// A sound held decoded (frames) or decoded as it plays (stream).
struct Sound {
    std::vector<int16_t> frames;  // 44100 Hz stereo, interleaved
    StreamSource stream;
    int64_t frameCount = 0;  // in mixer frames
    int32_t gain = 65536;    // amplitude, 65536 for full volume
    int group = -1;          // its volume group, or -1 for none
    int volume = 255;        // as given with its group, before the group's level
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

// Whether a load with the same key was made before, and the handle it gave
// (-1 when it failed): a file is decoded once, loaded or refused.
bool soundLoadedBefore(const std::string& loadKey, int& handle);
void rememberSoundLoad(const std::string& loadKey, int handle);

void releaseSounds();

}  // namespace platform::common
