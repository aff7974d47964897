/*
 * Keeps the loaded sounds in a vector, where a sound's handle is its index, and beside it a map
 * from each load's key to the handle it gave.
 */
#include "platform/common/sound_store.h"

#include <map>
#include <utility>

#include "platform/core.h"

namespace {
std::vector<platform::common::Sound> sounds;
std::map<std::string, int> loads;
}  // namespace

int platform::common::storeSound(Sound&& sound) {
    core::lockAudio();
    // Growing the vector can move every Sound, so a pointer from soundAt must not be kept after
    // the lock is released.
    sounds.push_back(std::move(sound));
    const int handle = static_cast<int>(sounds.size()) - 1;
    core::unlockAudio();
    return handle;
}

platform::common::Sound* platform::common::soundAt(int handle) {
    if (handle < 0 || handle >= static_cast<int>(sounds.size())) return nullptr;
    return &sounds[static_cast<size_t>(handle)];
}

std::vector<platform::common::Sound>& platform::common::allSounds() { return sounds; }

bool platform::common::soundLoadedBefore(const std::string& loadKey, int& handle) {
    const auto found = loads.find(loadKey);
    if (found == loads.end()) return false;
    handle = found->second;
    return true;
}

void platform::common::rememberSoundLoad(const std::string& loadKey, int handle) {
    loads[loadKey] = handle;
}

void platform::common::releaseSounds() {
    // Swapped out under the lock but destroyed on return, so the audio thread does not wait while
    // the memory is freed.
    std::vector<Sound> released;
    core::lockAudio();
    released.swap(sounds);
    core::unlockAudio();
    // Handles start again at 0, so a remembered one would name a different sound.
    loads.clear();
}
