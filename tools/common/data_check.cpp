/*
 * Checks that the first stage's maze file can be found from the working directory, and explains on
 * stderr when it cannot.
 */
#include "tools/common/data_check.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/data_files.h"
#include "platform/data_folder.h"

// The first stage's maze: what every tool plays first.
bool gameDataHere(const char* program) {
    const char* proof = data_files::StageFiles[0];
    if (platform::holdsData("", proof)) return true;
    std::error_code error;
    // If the working directory cannot be determined, the message names "." in its place.
    const std::filesystem::path working = std::filesystem::current_path(error);
    const std::string message =
        platform::missingDataMessage(program, proof, {error ? std::string(".") : working.string()});
    std::fputs(message.c_str(), stderr);
    return false;
}
