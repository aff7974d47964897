// Loading the pictures and sounds of the catalogue, the one way every part
// of the game does it.
#pragma once

#include "game/data_files.h"

// handles[0 .. sheet.cells - 1] get the sheet's cells.
void loadSheetFile(const data_files::SheetFile& sheet, int* handles);
// Loads the sound with its copies and sets its volume. Returns its handle.
int loadSoundFile(const data_files::SoundFile& sound);

// The player's volume levels from 0 (silent) to VolumeLevels (the sounds as
// made, the default), for the music and jingles and for the effects (the
// sounds made at EffectVolume): every sound loaded, playing or not, and
// every one loaded later plays at its volume times level / VolumeLevels.
constexpr int VolumeLevels = 10;
void setVolumeLevels(int music, int effects);
