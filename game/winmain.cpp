// The Windows entry point of both programs. Windows hands over the command
// line as one string; it is split as the C runtime would
// (CommandLineToArgvW) and each argument turned into UTF-8, so that
// `--replay FILE` and file names in any script work as on Linux
// (app/desktop_program.h). The icon comes from the program's resources.
// VESK_WINDOW_MODE is set per program: 1 windowed, 0 full screen.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "app/desktop_program.h"

namespace {

std::string utf8Of(const wchar_t* text) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return std::string();
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(bytes - 1));  // without the terminating zero
    return utf8;
}

// The program's arguments in UTF-8, its name first; just the name when the
// command line cannot be split.
std::vector<std::string> utf8Arguments() {
    int count = 0;
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    if (split == nullptr) return {"Vesk_Mirel"};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(utf8Of(split[i]));
    LocalFree(split);
    return arguments;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return runDesktopProgram(utf8Arguments(), VESK_WINDOW_MODE);
}
