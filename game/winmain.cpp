// The Windows entry point of both programs. Windows hands over the instance,
// the previous instance, the command line and the show flag; the game reads
// none of them. VESK_WINDOW_MODE is set per program: 1 windowed, 0 full
// screen.
#include <windows.h>

#include "game/game_flow.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return runGame(VESK_WINDOW_MODE); }
