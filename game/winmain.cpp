// The Windows entry point of both programs. Windows hands over the instance,
// the previous instance, the command line and the show flag; the game reads
// none of them. VESK_WINDOW_MODE is set per program: 1 windowed, 0 full
// screen. data/ is found, games are recorded and the high score kept as on Linux (game/main.cpp).
#include <windows.h>

#include "game/data_check.h"
#include "game/data_files.h"
#include "game/game_flow.h"
#include "game/player_keep.h"
#include "game/replay/game_recording.h"
#include "platform/data_folder.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (!platform::enterDataFolder("Vesk Mirel", data_files::TitlePicture)) return 1;
    if (!dataFilesIntact("Vesk Mirel")) return 1;
    PlayerKeep keep;
    loadPlayerKeep(keep);
    GameRecording recording;
    recording.keptHighScore = &keep.highScore;
    const GameHooks hooks = recordingHooks(recording);
    const int result =
        runGame(windowMode(keep, VESK_WINDOW_MODE), &hooks, keep.highScore.highScore);
    shelveUnfinishedGame(recording);
    return result;
}
