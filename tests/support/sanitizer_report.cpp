#include "tests/support/sanitizer_report.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace test_support {
namespace {

namespace fs = std::filesystem;

// The calls from this tree into a library whose memory the library keeps by
// design until the process ends, reviewed one by one. A leak whose stack
// reaches this tree is ours unless the frame of ours nearest to the
// allocation is one of these calls.
//
// - SDL_Init: SDL connects to D-Bus as it starts (the screen saver, input
//   methods). At its end it closes the connection but, by default, does not
//   shut libdbus down (SDL_HINT_SHUTDOWN_DBUS_ON_QUIT), since another part
//   of the process may still use the bus; libdbus keeps the buffer it read
//   the connection with. Which buffers depends on the machine's bus, not on
//   the game.
constexpr const char* LibraryStartUpCalls[] = {"SDL_Init"};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// "    #3 0x55d0c2 in f() file.cpp:12" or "    #1 0x7f2a01 (<unknown module>)".
bool isFrame(const std::string& line) {
    const size_t start = line.find_first_not_of(' ');
    return start != std::string::npos && start > 0 && line[start] == '#';
}

// Folders are compared after their "a/../" steps are taken, since a build
// may name its sources relative to the build folder.
std::string normalised(const std::string& folder) {
    return fs::path(folder).lexically_normal().generic_string();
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

// A path as a symboliser prints it, absolute or relative to the folder the
// file was compiled in (a build that names its sources relatively, as
// ccache does: "../../game/player.cpp"), as the file of this tree it names;
// empty when it names none.
fs::path fileInThisTree(const std::string& path) {
    if (path.empty()) return {};
    if (path.front() == '/') {
        const std::string normal = normalised(path);
        for (const char* folder : {VESK_SOURCE_DIR, VESK_BINARY_DIR}) {
            if (normal.rfind(normalised(folder) + "/", 0) == 0) return normal;
        }
        return {};
    }
    fs::path rest;
    for (const fs::path& part : fs::path(path)) {
        if (!rest.empty() || (part != ".." && part != ".")) rest /= part;
    }
    std::error_code error;
    const fs::path file = fs::path(VESK_SOURCE_DIR) / rest;
    return !rest.empty() && fs::is_regular_file(file, error) ? file : fs::path();
}

// The file of this tree a frame names, and the line ("a/b.cpp:12:5", or a
// module of this build "(/build/libx.so+0x1f)", line 0); an empty file when
// the frame is not ours. A frame that no symbol names is not in our code,
// which is built with its symbols: it is an unloaded library's, whatever
// module the symboliser guesses for its address.
fs::path ownFrameFile(const std::string& frame, int* line) {
    if (!contains(frame, " in ") || contains(frame, " in _start ")) {
        return {};  // nor is the start-up code before main
    }
    std::istringstream words(frame);
    for (std::string word; words >> word;) {
        if (word.front() == '(') {
            word = word.substr(
                1, word.find('+') == std::string::npos ? std::string::npos : word.find('+') - 1);
        }
        if (word.find('/') == std::string::npos) continue;
        const size_t length = withoutLine(word).size();
        const fs::path file = fileInThisTree(word.substr(0, length));
        if (!file.empty()) {
            *line = length < word.size() ? std::atoi(word.c_str() + length + 1) : 0;
            return file;
        }
    }
    return {};
}

// True when the text calls `function`: "SDL_Init(" but not "MySDL_Init(".
bool calls(const std::string& text, const std::string& function) {
    for (size_t at = text.find(function + '('); at != std::string::npos;
         at = text.find(function + '(', at + 1)) {
        const char before = at == 0 ? ' ' : text[at - 1];
        if (!std::isalnum(static_cast<unsigned char>(before)) && before != '_') return true;
    }
    return false;
}

// True when line `number` of the file makes one of the start-up calls.
bool callsAtStartUp(const fs::path& file, int number) {
    std::ifstream source(file);
    std::string text;
    for (int i = 0; i < number && std::getline(source, text); ++i) {
    }
    for (const char* function : LibraryStartUpCalls) {
        if (number > 0 && calls(text, function)) return true;
    }
    return false;
}

// Judges one leak record by its allocation stack, frames from the allocation
// outwards.
bool isOwnLeak(const std::vector<std::string>& frames) {
    for (const std::string& frame : frames) {
        int line = 0;
        const fs::path file = ownFrameFile(frame, &line);
        if (!file.empty()) return !callsAtStartUp(file, line);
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
