// A program for the whole-file writing test: writes FILE over and over in
// turn as 4 MB of 'a' and 4 MB of 'b', and says "wrote" after each, until
// it is killed.
#include <cstdio>
#include <string>

#include "platform/player_files.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string contents[2] = {std::string(4 << 20, 'a'), std::string(4 << 20, 'b')};
    for (int turn = 0;; turn = 1 - turn) {
        if (!platform::writeWholeFile(argv[1], contents[turn])) return 1;
        std::puts("wrote");
        std::fflush(stdout);
    }
}
