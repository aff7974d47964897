#include "tests/support/sanitizer_report.h"

#include <cctype>
#include <filesystem>
#include <sstream>
#include <vector>

namespace test_support {
namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// "    #3 0x55d0c2 in f() file.cpp:12" or "    #1 0x7f2a01 (<unknown module>)".
bool isFrame(const std::string& line) {
    const size_t start = line.find_first_not_of(' ');
    return start != std::string::npos && start > 0 && line[start] == '#';
}

// The sanitizer's own allocator and interceptors, and the C++ library's
// templates (std::vector and the like, compiled into the caller): frames
// that allocate on behalf of the frame that called them.
bool allocatesForItsCaller(const std::string& frame) {
    return contains(frame, "libsanitizer") || contains(frame, "libasan") ||
           contains(frame, "libubsan") || contains(frame, "compiler-rt") ||
           contains(frame, "__interceptor_") || contains(frame, "/c++/");
}

// Folders are compared after their "a/../" steps are taken, since a build
// may name its sources relative to the build folder.
std::string normalised(const std::string& folder) {
    return std::filesystem::path(folder).lexically_normal().generic_string();
}

// "file.cpp:12:5" -> "file.cpp".
std::string withoutLine(std::string location) {
    for (size_t colon = location.rfind(':');
         colon != std::string::npos && colon + 1 < location.size() &&
         std::isdigit(static_cast<unsigned char>(location[colon + 1]));
         colon = location.rfind(':')) {
        location.resize(colon);
    }
    return location;
}

// A path as a symboliser prints it: absolute, or relative to the folder the
// file was compiled in (a build that names its sources relatively, as
// ccache does): "../../game/player.cpp".
bool isInThisTree(const std::string& path) {
    if (path.front() == '/') {
        const std::string normal = normalised(path);
        for (const char* folder : {VESK_SOURCE_DIR, VESK_BINARY_DIR}) {
            if (normal.rfind(normalised(folder) + "/", 0) == 0) {
                return true;
            }
        }
        return false;
    }
    std::filesystem::path rest;
    for (const std::filesystem::path& part : std::filesystem::path(withoutLine(path))) {
        if (!rest.empty() || (part != ".." && part != ".")) {
            rest /= part;
        }
    }
    std::error_code error;
    return !rest.empty() &&
           std::filesystem::is_regular_file(std::filesystem::path(VESK_SOURCE_DIR) / rest, error);
}

bool isOwnFrame(const std::string& frame) {
    // A frame that no symbol names is not in our code, which is built with
    // its symbols: it is an unloaded library's, whatever module the
    // symboliser guesses for its address.
    if (!contains(frame, " in ") || contains(frame, " in _start ")) {
        return false;  // nor is the start-up code before main
    }
    std::istringstream words(frame);
    for (std::string word; words >> word;) {
        // A module is printed as "(/lib/libX.so+0x1f)", a file as "a/b.cpp:12".
        if (word.front() == '(') {
            word = word.substr(
                1, word.find('+') == std::string::npos ? std::string::npos : word.find('+') - 1);
        }
        if (word.find('/') != std::string::npos && isInThisTree(word)) {
            return true;
        }
    }
    return false;
}

// Judges one leak record by its allocation stack, frames from the allocation
// outwards.
bool isOwnLeak(const std::vector<std::string>& frames) {
    for (const std::string& frame : frames) {
        if (!allocatesForItsCaller(frame)) {
            return isOwnFrame(frame);
        }
    }
    return false;
}

}  // namespace

bool reportsOwnFault(const std::string& errors) {
    std::istringstream lines(errors);
    std::vector<std::string> leakFrames;
    bool inLeak = false;
    bool ownFault = false;
    for (std::string line; std::getline(lines, line);) {
        if (contains(line, "ERROR: AddressSanitizer") ||
            contains(line, "ERROR: UndefinedBehaviorSanitizer") ||
            contains(line, ": runtime error: ")) {
            ownFault = true;
        }
        const bool leakStarts =
            line.rfind("Direct leak of ", 0) == 0 || line.rfind("Indirect leak of ", 0) == 0;
        if (inLeak && !isFrame(line)) {
            ownFault = ownFault || isOwnLeak(leakFrames);
            inLeak = false;
        }
        if (leakStarts) {
            inLeak = true;
            leakFrames.clear();
        } else if (inLeak) {
            leakFrames.push_back(line);
        }
    }
    return ownFault || (inLeak && isOwnLeak(leakFrames));
}

}  // namespace test_support
