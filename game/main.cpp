// The entry point of both programs on Linux. VESK_WINDOW_MODE is set per
// program: 1 windowed, 0 full screen. It plays from wherever it is started:
// it finds data/ beside itself, in its installed prefix or in the working
// directory, and says so and ends with 1 when there is none, or when a file
// of it is missing or broken.
#include "game/data_check.h"
#include "game/data_files.h"
#include "game/game_flow.h"
#include "game/program_icon_png.h"
#include "platform/data_folder.h"
#include "platform/program_icon.h"

int main() {
    if (!platform::enterDataFolder("Vesk Mirel", data_files::TitlePicture)) return 1;
    if (!dataFilesIntact("Vesk Mirel")) return 1;
    platform::setProgramIcon(programIconPng, static_cast<int>(sizeof programIconPng));
    return runGame(VESK_WINDOW_MODE);
}
