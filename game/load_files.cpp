#include "game/load_files.h"

#include "platform/platform.h"

void loadSheetFile(const data_files::SheetFile& sheet, int* handles) {
    platform::loadImageCells(sheet.name, sheet.cells, sheet.across, sheet.down, sheet.cellWidth,
                             sheet.cellHeight, handles);
}

int loadSoundFile(const data_files::SoundFile& sound) {
    const int handle = platform::loadSound(sound.name, data_files::SoundCopies);
    platform::setSoundVolume(sound.volume, handle);
    return handle;
}
