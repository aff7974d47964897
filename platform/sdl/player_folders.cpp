// Where this machine keeps the player's folders: beside the program when
// portable.txt is there, the browser's IndexedDB folder, SDL's preference
// path on Windows, the XDG folders on Linux.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/player_files.h"
#include "platform/utf8_path.h"
#ifdef __EMSCRIPTEN__
#include "platform/web_page.h"
#endif

namespace platform {

namespace {

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
// An unset variable comes back as an empty string, since building a std::string from getenv's null
// pointer would be undefined; callers therefore see unset and empty as the same.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}
#endif

FolderPlaces machineFolderPlaces() {
    FolderPlaces places;
    // SDL hands over a string the caller must free, so it is copied into programFolder first. With
    // no base path, programFolder and portable keep their defaults.
    if (char* base = SDL_GetBasePath()) {
        places.programFolder = base;
        SDL_free(base);
        std::error_code error;
        // The overload taking an error code doesn't throw: a missing or unreadable portable.txt
        // simply gives false.
        places.portable = std::filesystem::is_regular_file(
            platform::utf8Path(places.programFolder + "/portable.txt"), error);
    }
#if defined(__EMSCRIPTEN__)
    places.browserFolder = web::PlayerFolder;
#elif defined(_WIN32)
    // SDL_GetPrefPath creates the folder it names, so it isn't called for a portable copy, which
    // would otherwise leave a folder behind on the machine.
    if (!places.portable) {
        if (char* preference = SDL_GetPrefPath("", "Vesk Mirel")) {
            places.preferencePath = preference;
            SDL_free(preference);
        }
    }
#else
    places.xdgDataHome = environment("XDG_DATA_HOME");
    places.xdgConfigHome = environment("XDG_CONFIG_HOME");
    places.home = environment("HOME");
#endif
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
    if (!replaceWholeFile(path, contents)) return false;
#ifdef __EMSCRIPTEN__
    // Reached only once the file has been replaced, so a failed write starts no save of the
    // browser's folder.
    web::savePlayerFolder();
#endif
    return true;
}

}  // namespace platform
