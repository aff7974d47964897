// The check of the data folder at start-up: every file of the catalogue
// (game/data_files.h) read the way the game will read it.
#pragma once

// True when every picture, sound, maze and creature file of data/ loads
// whole and every stage passes the stage checker (features/stage_check).
// Otherwise names each missing or broken file in one message (a stage with
// each fault and its place), on stderr and in a message box where a display
// exists, and returns false.
bool dataFilesIntact(const char* program);
