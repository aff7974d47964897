// Loading the pictures and sounds of the catalogue, the one way every part
// of the game does it.
#pragma once

#include "game/data_files.h"

// handles[0 .. sheet.cells - 1] get the sheet's cells.
void loadSheetFile(const data_files::SheetFile& sheet, int* handles);
// Loads the sound with its copies and sets its volume. Returns its handle.
int loadSoundFile(const data_files::SoundFile& sound);
