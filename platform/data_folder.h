// Where the programs find their data/ folder. The game reads every file by a
// name relative to the working directory ("data/title.png"), so an entry
// point makes the folder that holds data/ the working directory before
// anything is loaded; a program that finds none says so and ends.
#pragma once

#include <string>
#include <vector>

namespace platform {

// True when `folder` holds the file `proof`, a name such as "data/title.png",
// and it can be read. An empty folder is the working directory.
bool holdsData(const std::string& folder, const char* proof);

// What a program without its data says, in a few lines each ending in a line
// feed: `program` could not find `proof` in any of `folders`, and how to
// make the data.
std::string missingDataMessage(const char* program, const char* proof,
                               const std::vector<std::string>& folders);

// What a program whose data folder is damaged says: each of `files` (names
// such as "data/miss.wav") is missing or cannot be read, and how to make the
// data again.
std::string damagedDataMessage(const char* program, const std::vector<std::string>& files);

// Writes `message` on stderr and shows it in a message box titled `program`
// where a display exists. The SDL backend provides it.
void reportStartFailure(const char* program, const std::string& message);

// Looks for the folder holding `proof` in this order: the folder that holds
// the program, ../share/vesk-mirel/ beside it (an installed prefix), the
// working directory; makes the first one found the working directory. When
// none holds it, writes missingDataMessage on stderr, shows it in a message
// box where a display exists, and returns false. The SDL backend provides it.
bool enterDataFolder(const char* program, const char* proof);

}  // namespace platform
