// The player's own files: the folders that hold them and whole-file writing
// that never leaves a half-written file. Replays (and scores) go in the data
// folder, settings in the config folder.
//
// Where the folders are, first match wins:
//   portable.txt beside the program   <program folder>/user/ for both
//   the browser                       /vesk-mirel/ for both, kept in IndexedDB
//   Windows                           SDL's preference path for both
//   Linux                             $XDG_DATA_HOME/vesk-mirel/ (unset, empty or
//                                     relative: ~/.local/share/vesk-mirel/) and
//                                     $XDG_CONFIG_HOME/vesk-mirel/ (~/.config/...)
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

enum class PlayerFolder { Data, Config };

// What the machine tells about where the player's folders can go. The
// backend gathers it (machineFolderPlaces); choosePlayerFolder decides.
struct FolderPlaces {
    std::string programFolder;   // the folder holding the program; "" unknown
    bool portable = false;       // portable.txt lies beside the program
    std::string browserFolder;   // the IndexedDB-backed folder; "" outside a browser
    std::string preferencePath;  // SDL's preference path (Windows); "" elsewhere
    std::string xdgDataHome;     // the environment's values; "" unset
    std::string xdgConfigHome;
    std::string home;
};

// The folder's path without a trailing separator, or "" when there is none
// (no home folder, nothing else given).
std::string choosePlayerFolder(PlayerFolder which, const FolderPlaces& places);

// The folder, made with its parents when missing. "" when it cannot be made:
// then one warning on stderr (once per folder and run) and the caller goes
// on without it. The backend provides it from what the machine tells
// (makePlayerFolder).
std::string playerFolder(PlayerFolder which);
// Where that folder is, without making it (it may not be there): for a
// reader that only looks, such as the replay tool finding a pack. "" when
// there is none. (On Windows SDL makes its preference path as it tells it.)
std::string playerFolderPath(PlayerFolder which);
// choosePlayerFolder, made as playerFolder says.
std::string makePlayerFolder(PlayerFolder which, const FolderPlaces& places);

// Writes `contents` as the whole file at `path`: a temporary file in the same
// folder, flushed to the disk, then renamed over the old one. When anything
// fails (disk full, no permission) the old file stays as it was, the
// temporary file is removed and the result is false. The program dying
// midway leaves the old file too (and possibly a stray temporary file).
// The backend provides it: in the browser each write is then saved to
// IndexedDB in the background, so that it survives a reload.
bool writeWholeFile(const std::string& path, const std::string& contents);
// The writing itself, shared by the backends.
bool replaceWholeFile(const std::string& path, const std::string& contents);

// The whole file at `path` (any path, UTF-8 on Windows too). False when it
// cannot be read or holds more than maxBytes.
bool readWholeFile(const std::string& path, size_t maxBytes, std::string& contents);

// The names (not paths) of the regular files in `folder`, sorted; empty when
// it cannot be read.
std::vector<std::string> filesInFolder(const std::string& folder);
// Makes the folder and its parents; true when it is there.
bool makeFolder(const std::string& path);
// False when the file cannot be removed.
bool removeFile(const std::string& path);

}  // namespace platform
