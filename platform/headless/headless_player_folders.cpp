// The player's folders of the tools and tests: the XDG folders of the
// environment, so a test chooses them by setting XDG_DATA_HOME.
#include <cstdlib>

#include "platform/player_files.h"

namespace platform {

namespace {

FolderPlaces machineFolderPlaces() {
    auto environment = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    FolderPlaces places;
    places.xdgDataHome = environment("XDG_DATA_HOME");
    places.xdgConfigHome = environment("XDG_CONFIG_HOME");
    places.home = environment("HOME");
    return places;
}

}  // namespace

std::string playerFolder(PlayerFolder which) {
    return makePlayerFolder(which, machineFolderPlaces());
}

std::string playerFolderPath(PlayerFolder which) {
    return choosePlayerFolder(which, machineFolderPlaces());
}

bool writeWholeFile(const std::string& path, const std::string& contents) {
    return replaceWholeFile(path, contents);
}

}  // namespace platform
