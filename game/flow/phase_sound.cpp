#include "game/flow/phase_sound.h"

#include "game/load_files.h"
#include "platform/platform.h"

// Every phase loads its sound again when it begins. The platform keeps one
// decoded copy per file and hands back the same handle for the same name, so
// playing game after game does not grow the memory.
int startPhaseSound(const data_files::SoundFile& sound, int playType) {
    const int handle = loadSoundFile(sound);
    platform::playSound(handle, playType, 1);
    return handle;
}
