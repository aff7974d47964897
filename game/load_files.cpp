#include "game/load_files.h"

#include "platform/platform.h"

void loadSheetFile(const data_files::SheetFile& sheet, int* handles) {
    platform::loadImageCells(sheet.name, sheet.cells, sheet.across, sheet.down, sheet.cellWidth,
                             sheet.cellHeight, handles);
}

namespace {

int musicLevel = VolumeLevels;
int effectsLevel = VolumeLevels;

int clampedLevel(int level) { return level < 0 ? 0 : level > VolumeLevels ? VolumeLevels : level; }

}  // namespace

void setVolumeLevels(int music, int effects) {
    musicLevel = clampedLevel(music);
    effectsLevel = clampedLevel(effects);
}

int loadSoundFile(const data_files::SoundFile& sound) {
    const int handle = platform::loadSound(sound.name, data_files::SoundCopies);
    const int level = sound.volume == data_files::EffectVolume ? effectsLevel : musicLevel;
    platform::setSoundVolume(sound.volume * level / VolumeLevels, handle);
    return handle;
}
