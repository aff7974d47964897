// Finding data/ beside the program, in its installed prefix or in the
// working directory.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// The folders to look in, in order, each written out in full and once.
std::vector<std::string> candidateFolders() {
    std::vector<std::string> folders;
    if (char* base = SDL_GetBasePath()) {
        fs::path programFolder = fs::path(base).lexically_normal();
        SDL_free(base);
        if (!programFolder.has_filename()) programFolder = programFolder.parent_path();
        folders.push_back(programFolder.string());
        folders.push_back((programFolder / "../share/vesk-mirel").lexically_normal().string());
    }
    std::error_code error;
    const fs::path working = fs::current_path(error);
    const std::string workingFolder = error ? std::string(".") : working.string();
    if (std::find(folders.begin(), folders.end(), workingFolder) == folders.end()) {
        folders.push_back(workingFolder);
    }
    return folders;
}

}  // namespace

bool enterDataFolder(const char* program, const char* proof) {
    const std::vector<std::string> folders = candidateFolders();
    for (const std::string& folder : folders) {
        if (!holdsData(folder, proof)) continue;
        std::error_code error;
        fs::current_path(folder, error);
        if (!error) return true;
    }
    reportStartFailure(program, missingDataMessage(program, proof, folders));
    return false;
}

void reportStartFailure(const char* program, const std::string& message) {
    std::fputs(message.c_str(), stderr);
    std::fflush(stderr);
    // Fails at once where there is no display.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, program, message.c_str(), nullptr);
}

}  // namespace platform
