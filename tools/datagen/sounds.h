// Plays every score of the game and writes the sounds under their names.
#pragma once

#include <string>

bool writeSounds(const std::string& musicDir, const std::string& dataDir);
