// Testing a folder for the game's data, and the message when none has it.
#include <cstdio>
#include <filesystem>

#include "platform/data_folder.h"

namespace platform {

// True only when the proof file in the folder is a regular file that also opens for reading; its
// contents are not looked at.
bool holdsData(const std::string& folder, const char* proof) {
    // An empty folder means the current one; joining it with "/" would point at the root instead.
    const std::string path = folder.empty() ? proof : folder + "/" + proof;
    std::error_code error;
    // With the error code passed, a failed lookup gives false rather than an exception.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

namespace {

constexpr const char* HowToMakeData =
    "Make the data with scripts/build.sh (it builds the programs and their data into "
    "build/), or with cmake --build in a configured build folder.\n";

}  // namespace

std::string missingDataMessage(const char* program, const char* proof,
                               const std::vector<std::string>& folders) {
    // Lists the folders in the order given, one to a line, and ends with the same advice as
    // damagedDataMessage.
    std::string message =
        std::string(program) + ": cannot find the game's data (" + proof + "). Looked in:\n";
    for (const std::string& folder : folders) message += "  " + folder + "\n";
    return message + HowToMakeData;
}

std::string damagedDataMessage(const char* program, const std::vector<std::string>& files) {
    std::string message = std::string(program) +
                          ": the game's data is damaged; these files are missing, cannot be "
                          "read or are broken:\n";
    for (const std::string& file : files) message += "  " + file + "\n";
    return message + HowToMakeData;
}

}  // namespace platform
