// Loading the pictures and sounds of the catalogue, the one way every part
// of the game does it. A stage pack being played may hold its own file of a
// catalogue name (features/packs/replacement_files.h): that one is loaded instead.
#pragma once

#include "game/data_files.h"

// handles[0 .. sheet.cells - 1] get the sheet's cells.
void loadSheetFile(const data_files::SheetFile& sheet, int* handles);
// A whole picture (data_files' Pictures). Returns its handle.
int loadPictureFile(const char* picture);
// Loads the sound with its copies and sets its volume. Returns its handle.
int loadSoundFile(const data_files::SoundFile& sound);

// Whether `file`, read as the catalogue's sheet, picture or sound, loads
// whole the way the game loads it (a sheet with every cell cut): what the
// start-up check holds data/ to, and a pack its own files.
enum class SheetLoad { Whole, Unreadable, TooSmall };
SheetLoad sheetLoadsFrom(const data_files::SheetFile& sheet, const char* file);
bool pictureLoadsFrom(const char* file);
bool soundLoadsFrom(const char* file);

// The player's volume levels from 0 (silent) to VolumeLevels (the sounds as
// made, the default), for the music and jingles and for the effects (the
// sounds made at EffectVolume): every sound loaded, playing or not, and
// every one loaded later plays at its volume times level / VolumeLevels.
constexpr int VolumeLevels = 10;
void setVolumeLevels(int music, int effects);
