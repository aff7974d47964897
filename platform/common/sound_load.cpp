// Loading a sound (WAV or Ogg Vorbis, told apart by their first bytes). A
// short WAV is decoded whole into the mixer's format; Ogg Vorbis, and a WAV
// too long for that, keep the file's bytes and are decoded as they play, so
// a load only reads the headers and the length. As with images, the same
// file with the same content loaded again with the same number of copies
// hands back the first load's handle, playing state and volume included, so
// memory does not grow when the game loads its music at every visit to the
// title; a file that failed fails again at once, without another decode.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/common/file_key.h"
#include "platform/common/ogg_stream.h"
#include "platform/common/read_whole_file.h"
#include "platform/common/resample.h"
#include "platform/common/sound_store.h"
#include "platform/common/wav_decode.h"
#include "platform/core.h"
#include "platform/platform.h"

namespace {

using platform::common::Sound;
using platform::common::StreamKind;

bool startsWith(const std::vector<uint8_t>& bytes, const char* magic) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
}

bool fitsDecoded(const platform::common::SoundFormat& format) {
    const auto limit = static_cast<int64_t>(platform::common::MaxDecodedSoundBytes);
    const int64_t mixedBytes = platform::common::mixFramesFor(format.frames, format.rate) * 4;
    const int64_t sampleBytes = format.frames * format.channels * 2;
    return mixedBytes <= limit && sampleBytes <= limit;
}

// Gives every copy its own reader of the sound's stream.
bool openReaders(Sound& sound) {
    for (platform::common::Voice& voice : sound.voices) {
        voice.reader = platform::common::openVoiceReader(sound.stream);
        if (!voice.reader) return false;
    }
    return true;
}

bool prepareWav(std::vector<uint8_t>&& bytes, Sound& sound) {
    platform::common::WavLayout layout;
    if (!platform::common::readWavLayout(bytes.data(), bytes.size(), layout)) return false;
    if (fitsDecoded(layout.format)) {
        platform::common::Pcm pcm;
        platform::common::decodeWav(bytes.data(), bytes.size(), pcm);
        sound.frames = platform::common::toMixFormat(pcm);
        return true;
    }
    sound.stream = {StreamKind::Wav, std::move(bytes), layout.format, layout};
    return openReaders(sound);
}

bool prepareOgg(std::vector<uint8_t>&& bytes, Sound& sound) {
    sound.stream.kind = StreamKind::Ogg;
    sound.stream.bytes = std::move(bytes);
    if (!openReaders(sound)) return false;
    return platform::common::measureOgg(sound.voices.front().reader->decoder, sound.stream.format);
}

// The sound ready to store, with `copies` copies; false when the bytes are no
// sound this platform plays or it lasts longer than MaxSoundSeconds.
bool prepareSound(std::vector<uint8_t>&& bytes, int copies, Sound& sound) {
    sound.voices.resize(static_cast<size_t>(copies));
    const bool prepared = startsWith(bytes, "RIFF")   ? prepareWav(std::move(bytes), sound)
                          : startsWith(bytes, "OggS") ? prepareOgg(std::move(bytes), sound)
                                                      : false;
    if (!prepared) return false;
    const platform::common::SoundFormat& format = sound.stream.format;
    sound.frameCount = sound.stream.bytes.empty()
                           ? static_cast<int64_t>(sound.frames.size() / 2)
                           : platform::common::mixFramesFor(format.frames, format.rate);
    return sound.frameCount <= platform::common::MaxSoundSeconds * platform::core::MixRate;
}

}  // namespace

// copies is brought into 1..MaxCopies.
int platform::loadSound(const char* file, int copies) {
    copies = std::clamp(copies, 1, common::MaxCopies);
    std::vector<uint8_t> bytes;
    if (!common::readWholeFile(file, common::MaxSoundFileBytes, bytes)) return -1;
    const std::string loadKey = common::fileKey(file, bytes) + "|copies " + std::to_string(copies);
    int handle = -1;
    if (common::soundLoadedBefore(loadKey, handle)) return handle;

    common::Sound sound;
    if (prepareSound(std::move(bytes), copies, sound))
        handle = common::storeSound(std::move(sound));
    common::rememberSoundLoad(loadKey, handle);
    return handle;
}
