#include "game/load_files.h"

#include <cstring>
#include <iterator>

#include "features/packs/replacement_files.h"
#include "platform/platform.h"

void loadSheetFile(const data_files::SheetFile& sheet, int* handles) {
    char path[MaxPlayedPathBytes];
    platform::loadImageCells(playedFile(sheet.name, path), sheet.cells, sheet.across, sheet.down,
                             sheet.cellWidth, sheet.cellHeight, handles);
}

int loadPictureFile(const char* picture) {
    char path[MaxPlayedPathBytes];
    return platform::loadImage(playedFile(picture, path));
}

namespace {

constexpr int MostCells = [] {
    int most = 0;
    for (const data_files::SheetFile& sheet : data_files::Sheets) {
        most = sheet.cells > most ? sheet.cells : most;
    }
    return most;
}();

}  // namespace

SheetLoad sheetLoadsFrom(const data_files::SheetFile& sheet, const char* file) {
    int cells[MostCells];
    if (sheet.cells > MostCells ||
        platform::loadImageCells(file, sheet.cells, sheet.across, sheet.down, sheet.cellWidth,
                                 sheet.cellHeight, cells) != 0) {
        return SheetLoad::Unreadable;
    }
    for (int i = 0; i < sheet.cells; ++i) {
        if (cells[i] < 0) return SheetLoad::TooSmall;
    }
    return SheetLoad::Whole;
}

bool pictureLoadsFrom(const char* file) { return platform::loadImage(file) >= 0; }

bool soundLoadsFrom(const char* file) {
    return platform::loadSound(file, data_files::SoundCopies) >= 0;
}

namespace {

int musicLevel = VolumeLevels;
int effectsLevel = VolumeLevels;

// The sound of each catalogue name as last loaded (data/'s or a pack's; -1
// when that load failed), with the volume it was made for: a level changed
// reaches them at once.
struct LoadedSound {
    const char* name;
    int handle;
    int volume;
};
constexpr int SoundPlaces = static_cast<int>(std::size(data_files::Sounds));
LoadedSound loaded[SoundPlaces];
int loadedCount = 0;

int clampedLevel(int level) { return level < 0 ? 0 : level > VolumeLevels ? VolumeLevels : level; }

void applyVolume(const LoadedSound& sound) {
    const int level = sound.volume == data_files::EffectVolume ? effectsLevel : musicLevel;
    platform::setSoundVolume(sound.volume * level / VolumeLevels, sound.handle);
}

void noteLoaded(const LoadedSound& sound) {
    for (int i = 0; i < loadedCount; ++i) {
        if (std::strcmp(loaded[i].name, sound.name) == 0) {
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
    char path[MaxPlayedPathBytes];
    const LoadedSound entry{
        sound.name, platform::loadSound(playedFile(sound.name, path), data_files::SoundCopies),
        sound.volume};
    noteLoaded(entry);
    applyVolume(entry);
    return entry.handle;
}
