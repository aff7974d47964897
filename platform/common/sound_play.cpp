// Starting, stopping, polling and setting the volume of sounds. Every change
// is made under the audio lock, as the mixer may be running meanwhile.
#include <cmath>

#include "platform/common/sound_calls.h"
#include "platform/common/sound_store.h"
#include "platform/core.h"
#include "platform/platform.h"

namespace {

// The amplitude for an attenuation in hundredths of a decibel, 65536 at full
// volume and 0 at the floor of -10000.
int32_t gainFor(int attenuation) {
    if (attenuation <= -10000) return 0;
    return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, attenuation / 2000.0)));
}

// Takes the sound's next copy in turn and starts it; from the start when
// fromStart is set (restarting it if it sounds), else from where it stopped.
void startNextVoice(platform::common::Sound& sound, bool looping, bool fromStart) {
    platform::common::Voice& voice = sound.voices[sound.nextVoice];
    sound.nextVoice = (sound.nextVoice + 1) % sound.voices.size();
    if (fromStart) voice.position = 0;
    voice.looping = looping;
    voice.playing = sound.frameCount > 0;
}

// Each volume group's level as level / levels: the player's setting, kept
// by the machine for every sound of the group.
struct GroupLevel {
    int level;
    int levels;
};
GroupLevel groupLevels[] = {{1, 1}, {1, 1}};
constexpr int Groups = static_cast<int>(sizeof groupLevels / sizeof groupLevels[0]);

int32_t groupGain(const platform::common::Sound& sound) {
    const GroupLevel& group = groupLevels[sound.group];
    return gainFor(platform::volumeToAttenuation(sound.volume * group.level / group.levels));
}

}  // namespace

void platform::setSoundVolume(int volume, int handle) {
    const int32_t gain = gainFor(volumeToAttenuation(volume));
    core::lockAudio();
    if (common::Sound* sound = common::soundAt(handle)) {
        sound->gain = gain;
        sound->group = -1;
    }
    core::unlockAudio();
}

void platform::setGroupSoundVolume(int group, int volume, int handle) {
    if (group < 0 || group >= Groups) return;
    core::lockAudio();
    if (common::Sound* sound = common::soundAt(handle)) {
        sound->group = group;
        sound->volume = volume;
        sound->gain = groupGain(*sound);
    }
    core::unlockAudio();
}

void platform::setGroupLevel(int group, int level, int levels) {
    if (group < 0 || group >= Groups || levels <= 0) return;
    core::lockAudio();
    groupLevels[group] = GroupLevel{level, levels};
    for (common::Sound& sound : common::allSounds()) {
        if (sound.group == group) sound.gain = groupGain(sound);
    }
    core::unlockAudio();
}

// Types other than PlayOnce and PlayLoop do nothing.
void platform::playSound(int handle, int type, int fromStart) {
    if (type != PlayOnce && type != PlayLoop) return;
    common::reportSoundCall(handle, type == PlayLoop ? common::SoundCallKind::PlayLoop
                                                     : common::SoundCallKind::PlayOnce);
    core::lockAudio();
    if (common::Sound* sound = common::soundAt(handle))
        startNextVoice(*sound, type == PlayLoop, fromStart != 0);
    core::unlockAudio();
}

int platform::soundPlaying(int handle) {
    core::lockAudio();
    int playing = -1;
    if (const common::Sound* sound = common::soundAt(handle)) {
        playing = 0;
        for (const common::Voice& voice : sound->voices) playing |= voice.playing ? 1 : 0;
    }
    core::unlockAudio();
    return playing;
}

void platform::stopSound(int handle) {
    common::reportSoundCall(handle, common::SoundCallKind::Stop);
    core::lockAudio();
    if (common::Sound* sound = common::soundAt(handle)) {
        for (common::Voice& voice : sound->voices) voice.playing = false;
    }
    core::unlockAudio();
}

void platform::pauseSounds(int paused) {
    core::lockAudio();
    core::holdMixer(paused != 0);
    core::unlockAudio();
}
