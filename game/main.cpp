// The entry point of both programs on Linux. VESK_WINDOW_MODE is set per
// program: 1 windowed, 0 full screen. It plays from wherever it is started:
// it finds data/ beside itself, in its installed prefix or in the working
// directory, and says so and ends with 1 when there is none, or when a file
// of it is missing or broken. Every game is kept as a replay in the player's
// folder (game/replay/game_recording.h); `--replay FILE` shows one instead
// (game/replay/replay_watch.h). `--pack DIR` plays a stage pack's stages in
// place of the shipped ones (game/pack/stage_set.h); a pack with a broken
// stage is refused with the stage checker's messages. Pack games are not
// recorded: a replay names the shipped stage files.
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/data_check.h"
#include "game/data_files.h"
#include "game/game_flow.h"
#include "game/pack/stage_set.h"
#include "game/program_icon_png.h"
#include "game/replay/game_recording.h"
#include "game/replay/replay_watch.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "platform/program_icon.h"

int main(int argc, char** argv) {
    // The replay's or pack's path as given, before the data folder becomes
    // the working directory.
    const bool watching = argc == 3 && std::string(argv[1]) == "--replay";
    const bool pack = argc == 3 && std::string(argv[1]) == "--pack";
    std::error_code pathError;
    const std::string path =
        watching || pack ? std::filesystem::absolute(argv[2], pathError).lexically_normal().string()
                         : "";
    if (argc != 1 && !watching && !pack) {
        std::fprintf(stderr, "usage: %s [--replay FILE | --pack DIR]\n", argv[0]);
        return 2;
    }
    if (!platform::enterDataFolder("Vesk Mirel", data_files::TitlePicture)) return 1;
    if (!dataFilesIntact("Vesk Mirel")) return 1;
    std::string refusal;
    if (pack && !playPack(path, refusal)) {
        platform::reportStartFailure("Vesk Mirel",
                                     "Vesk Mirel: the stage pack cannot be played:\n" + refusal);
        return 1;
    }
    platform::setProgramIcon(programIconPng, static_cast<int>(sizeof programIconPng));
    if (watching) return watchReplay(VESK_WINDOW_MODE, path);
    if (pack) return runGame(VESK_WINDOW_MODE);
    // A replay dropped on the window ends the run; it is shown, then the
    // game starts again.
    GameRecording recording;
    const GameHooks hooks = recordingHooks(recording);
    for (;;) {
        const int result = runGame(VESK_WINDOW_MODE, &hooks);
        shelveUnfinishedGame(recording);
        const std::string dropped = platform::takeDroppedFile();
        if (dropped.empty()) return result;
        watchReplay(VESK_WINDOW_MODE, dropped);
    }
}
