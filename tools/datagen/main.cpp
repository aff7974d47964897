// vesk_datagen: draws every picture and plays every tune and sound of the
// game from the text sources beside it, and writes the program icon.
//
//   vesk_datagen <source folder> <data folder> <icon folder>
//
// The source folder holds art/*.txt and music/*.txt. The same sources
// always give the same bytes.
#include <cstdio>
#include <filesystem>

#include "tools/datagen/art_book.h"
#include "tools/datagen/pictures.h"
#include "tools/datagen/sounds.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vesk_datagen <source folder> <data folder> <icon folder>\n");
        return 2;
    }
    const std::filesystem::path sources = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(argv[2], ignored);
    std::filesystem::create_directories(argv[3], ignored);

    ArtBook art;
    for (const char* file : {"palette.txt", "font.txt", "player.txt", "vesk.txt", "mirel.txt",
                             "veskmirel.txt", "effects.txt", "blocks.txt"})
        if (!art.read((sources / "art" / file).string())) return 1;
    if (!writePictures(art, argv[2]) || !writeProgramIcon(art, argv[3])) return 1;
    if (!writeSounds((sources / "music").string(), argv[2])) return 1;
    return 0;
}
