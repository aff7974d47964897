#include "game/phases/phase_sound.h"

#include "platform/platform.h"

namespace {

constexpr int MusicVolume = 76;

}  // namespace

// Every phase loads its sound again when it begins. The platform keeps one
// decoded copy per file and hands back the same handle for the same name, so
// playing game after game does not grow the memory.
int startPhaseSound(const char* file, int playType) {
    const int sound = platform::loadSound(file, 3);
    platform::setSoundVolume(MusicVolume, sound);
    platform::playSound(sound, playType, 1);
    return sound;
}
