#include "game/load_files.h"

#include "platform/platform.h"

void loadSheetFile(const data_files::SheetFile& sheet, int* handles) {
    platform::loadImageCells(sheet.name, sheet.cells, sheet.across, sheet.down, sheet.cellWidth,
                             sheet.cellHeight, handles);
}

namespace {

int musicLevel = VolumeLevels;
int effectsLevel = VolumeLevels;

// The sounds loaded, by handle, with the volume each was made for: a level
// changed reaches them at once. The catalogue has fewer sounds than places;
// a handle number given again (after the library ended) takes its place over.
struct LoadedSound {
    int handle;
    int volume;
};
constexpr int SoundPlaces = 16;
LoadedSound loaded[SoundPlaces];
int loadedCount = 0;

int clampedLevel(int level) { return level < 0 ? 0 : level > VolumeLevels ? VolumeLevels : level; }

void applyVolume(const LoadedSound& sound) {
    const int level = sound.volume == data_files::EffectVolume ? effectsLevel : musicLevel;
    platform::setSoundVolume(sound.volume * level / VolumeLevels, sound.handle);
}

void noteLoaded(const LoadedSound& sound) {
    for (int i = 0; i < loadedCount; ++i) {
        if (loaded[i].handle == sound.handle) {
            loaded[i] = sound;
            return;
        }
    }
    if (loadedCount < SoundPlaces) loaded[loadedCount++] = sound;
}

}  // namespace

void setVolumeLevels(int music, int effects) {
    musicLevel = clampedLevel(music);
    effectsLevel = clampedLevel(effects);
    for (int i = 0; i < loadedCount; ++i) applyVolume(loaded[i]);
}

int loadSoundFile(const data_files::SoundFile& sound) {
    const LoadedSound entry{platform::loadSound(sound.name, data_files::SoundCopies), sound.volume};
    if (entry.handle >= 0) noteLoaded(entry);
    applyVolume(entry);
    return entry.handle;
}
