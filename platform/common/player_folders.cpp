// Choosing and making the player's folders.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/common/read_whole_file.h"
#include "platform/player_files.h"
#include "platform/utf8_path.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// A relative name, so it is only used below a base folder that xdgFolder has found.
constexpr const char* FolderName = "vesk-mirel";

// Stops at one character, so "/" stays "/", while "/games//" becomes "/games".
std::string withoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

// The XDG base directory rules: a variable unset, empty or not absolute
// counts as unset.
std::string xdgFolder(const std::string& variable, const std::string& home, const char* fallback) {
    if (!variable.empty() && variable[0] == '/') {
        return withoutTrailingSeparator(variable) + "/" + FolderName;
    }
    // The empty string tells makePlayerFolder that there is no place to create.
    if (home.empty()) return "";
    return home + "/" + fallback + "/" + FolderName;
}


}  // namespace

// The first place given wins, in the order below. Data and settings share one folder in every case
// but the last, where `which` picks the XDG variable and its fallback.
std::string choosePlayerFolder(PlayerFolder which, const FolderPlaces& places) {
    if (places.portable && !places.programFolder.empty()) {
        return withoutTrailingSeparator(places.programFolder) + "/user";
    }
    if (!places.browserFolder.empty()) return withoutTrailingSeparator(places.browserFolder);
    if (!places.preferencePath.empty()) return withoutTrailingSeparator(places.preferencePath);
    return which == PlayerFolder::Data ? xdgFolder(places.xdgDataHome, places.home, ".local/share")
                                       : xdgFolder(places.xdgConfigHome, places.home, ".config");
}

std::string makePlayerFolder(PlayerFolder which, const FolderPlaces& places) {
    // One flag per kind of folder, kept between calls, so a failure is printed once for data and
    // once for settings however often the folder is asked for.
    static bool warned[2] = {false, false};
    const std::string folder = choosePlayerFolder(which, places);
    std::error_code error;
    if (!folder.empty()) {
        fs::create_directories(platform::utf8Path(folder), error);
        if (!error && fs::is_directory(platform::utf8Path(folder), error)) return folder;
    }
    bool& said = warned[which == PlayerFolder::Data ? 0 : 1];
    if (!said) {
        said = true;
        std::fprintf(stderr,
                     "Vesk Mirel: cannot make the folder for the player's %s ('%s'%s%s); "
                     "playing on without it\n",
                     which == PlayerFolder::Data ? "replays" : "settings", folder.c_str(),
                     error ? ": " : "", error ? error.message().c_str() : "");
        std::fflush(stderr);
    }
    return "";
}

// A folder that is missing or cannot be read gives an empty list. The names come without their
// path, and are sorted because directory iteration promises no order.
std::vector<std::string> filesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(platform::utf8Path(folder), error), end;
         !error && entry != end; entry.increment(error)) {
        // Its own error code keeps an entry whose kind cannot be told from ending the loop, which
        // stops on `error`.
        std::error_code kindError;
        if (entry->is_regular_file(kindError)) names.push_back(entry->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool readWholeFile(const std::string& path, size_t maxBytes, std::string& contents) {
    std::vector<uint8_t> bytes;
    // On failure contents keeps what it held before.
    if (!common::readWholeFile(path.c_str(), maxBytes, bytes)) return false;
    contents.assign(bytes.begin(), bytes.end());
    return true;
}

bool makeFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(platform::utf8Path(path), error);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // looking at the path afterwards.
    return fs::is_directory(platform::utf8Path(path), error);
}

// False also when there was nothing to remove.
bool removeFile(const std::string& path) {
    std::error_code error;
    return fs::remove(platform::utf8Path(path), error);
}

}  // namespace platform
