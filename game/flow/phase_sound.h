// The music and jingles that the phases start.
#pragma once

#include "game/data_files.h"

// Loads the sound, sets its volume and plays it from its beginning, once or
// looped (platform::PlayOnce, platform::PlayLoop). Returns its handle.
int startPhaseSound(const data_files::SoundFile& sound, int playType);
