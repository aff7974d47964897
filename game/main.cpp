#include "game/game_flow.h"

int main() {
    return runGame(VESK_WINDOW_MODE);
}
