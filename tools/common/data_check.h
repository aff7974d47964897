// The tools read data/ in the working directory (or in the folder they are
// told to play in). Without it they would play an empty maze: they say so,
// as the game does, and end with 2.
#pragma once

// True when the working directory holds the game's data; otherwise writes on
// stderr what is missing, where it was looked for and how to make it, naming
// `program`, and returns false.
bool gameDataHere(const char* program);
