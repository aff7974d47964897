/*
 * Loads sheets, pictures and sounds by asking playedFile for the path to use and handing it to the
 * platform; a sound also gets its group and volume. The checking functions make the same platform
 * calls on a path given directly, and report only whether the handles came back usable.
 */
#include "game/load_files.h"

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

// The largest sheet's cell count, worked out at compile time so that it can size a local array.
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
    // The size test must come first: loadImageCells writes sheet.cells handles into an array of
    // MostCells.
    if (sheet.cells > MostCells ||
        platform::loadImageCells(file, sheet.cells, sheet.across, sheet.down, sheet.cellWidth,
                                 sheet.cellHeight, cells) != 0) {
        return SheetLoad::Unreadable;
    }
    for (int i = 0; i < sheet.cells; ++i) {
        // The load can succeed as a whole and still leave single cells without a handle.
        if (cells[i] < 0) return SheetLoad::TooSmall;
    }
    return SheetLoad::Whole;
}

bool pictureLoadsFrom(const char* file) { return platform::loadImage(file) >= 0; }

bool soundLoadsFrom(const char* file) {
    return platform::loadSound(file, data_files::SoundCopies) >= 0;
}

namespace {

// -3 gives 0 and 12 gives 10.
int clampedLevel(int level) { return level < 0 ? 0 : level > VolumeLevels ? VolumeLevels : level; }

// The volume alone decides the group, so an effect given any volume other than EffectVolume would
// follow the music level.
int groupOf(const data_files::SoundFile& sound) {
    return sound.volume == data_files::EffectVolume ? platform::EffectsGroup : platform::MusicGroup;
}

}  // namespace

// The machine keeps the levels, so every sound loaded, now or later, plays at them.
void setVolumeLevels(int music, int effects) {
    platform::setGroupLevel(platform::MusicGroup, clampedLevel(music), VolumeLevels);
    platform::setGroupLevel(platform::EffectsGroup, clampedLevel(effects), VolumeLevels);
}

int loadSoundFile(const data_files::SoundFile& sound) {
    char path[MaxPlayedPathBytes];
    const int handle = platform::loadSound(playedFile(sound.name, path), data_files::SoundCopies);
    platform::setGroupSoundVolume(groupOf(sound), sound.volume, handle);
    return handle;
}
