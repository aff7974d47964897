// The entry point of both programs on Linux. VESK_WINDOW_MODE is set per
// program: 1 windowed, 0 full screen. The window shows the program icon;
// the rest is app/desktop_program.h, as on Windows.
#include <string>
#include <vector>

#include "app/desktop_program.h"
#include "game/program_icon_png.h"
#include "platform/program_icon.h"

int main(int argc, char** argv) {
    platform::setProgramIcon(programIconPng, static_cast<int>(sizeof programIconPng));
    return runDesktopProgram(std::vector<std::string>(argv, argv + argc), VESK_WINDOW_MODE);
}
