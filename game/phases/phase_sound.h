// The music and jingles that the phases start.
#pragma once

// Loads the sound, sets the music volume and plays it from its beginning,
// once or looped (platform::PlayOnce, platform::PlayLoop). Returns its handle.
int startPhaseSound(const char* file, int playType);
