// Loading a sound decodes the whole file (WAV or Ogg Vorbis, told apart by
// their first bytes) into the mixer's format. As with images, the same
// content loaded again with the same number of copies hands back the first
// load's handle, playing state and volume included, so memory does not grow
// when the game loads its music at every visit to the title.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/common/content_key.h"
#include "platform/common/ogg_decode.h"
#include "platform/common/read_whole_file.h"
#include "platform/common/resample.h"
#include "platform/common/sound_store.h"
#include "platform/common/wav_decode.h"
#include "platform/core.h"
#include "platform/platform.h"

namespace {

bool decodeSound(const std::vector<uint8_t>& bytes, platform::common::Pcm& pcm) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        return platform::common::decodeWav(bytes.data(), bytes.size(), pcm);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return platform::common::decodeOgg(bytes.data(), bytes.size(), pcm);
    return false;
}

}  // namespace

// copies is brought into 1..MaxCopies.
int platform::loadSound(const char* file, int copies) {
    copies = std::clamp(copies, 1, common::MaxCopies);
    std::vector<uint8_t> bytes;
    if (!common::readWholeFile(file, common::MaxSoundFileBytes, bytes)) return -1;
    const std::string loadKey = common::contentKey(bytes) + "|copies " + std::to_string(copies);
    const int earlier = common::soundLoadedBefore(loadKey);
    if (earlier >= 0) return earlier;

    common::Pcm pcm;
    if (!decodeSound(bytes, pcm)) return -1;
    if (common::mixFramesOf(pcm) > common::MaxSoundSeconds * core::MixRate) return -1;
    common::Sound sound;
    sound.frames = common::toMixFormat(pcm);
    sound.frameCount = static_cast<int64_t>(sound.frames.size() / 2);
    sound.voices.resize(static_cast<size_t>(copies));
    const int handle = common::storeSound(std::move(sound));
    common::rememberSoundLoad(loadKey, handle);
    return handle;
}
