// vesk_datagen: draws every picture and plays every tune and sound of the
// game from the text sources beside it, and writes the program icon and the
// desktop's icons.
//
//   vesk_datagen [--web] <source folder> <data folder> <icon folder>
//
// The source folder holds art/*.txt and music/*.txt. The same sources
// always give the same bytes. With --web it writes the browser build's
// data (its sounds encoded for download, sounds.h) and the page's icons
// instead of the desktop's.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/common/command_line.h"
#include "tools/datagen/art_book.h"
#include "tools/datagen/pictures.h"
#include "tools/datagen/sounds.h"

int main(int argc, char** argv) {
    const CommandLine line(argc, argv, {}, {"--web"}, 3);
    if (!line.ok() || line.plain().size() != 3) {
        std::fprintf(stderr,
                     "usage: vesk_datagen [--web] <source folder> <data folder> <icon folder>\n");
        return 2;
    }
    const std::filesystem::path sources = line.plain()[0];
    const std::string& dataFolder = line.plain()[1];
    const std::string& iconFolder = line.plain()[2];
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    std::filesystem::create_directories(iconFolder, ignored);

    ArtBook art;
    for (const char* file : {"palette.txt", "font.txt", "player.txt", "vesk.txt", "mirel.txt",
                             "veskmirel.txt", "effects.txt", "blocks.txt"})
        if (!art.read((sources / "art" / file).string())) return 1;
    const bool web = line.has("--web");
    if (!writePictures(art, dataFolder)) return 1;
    if (web ? !writeWebIcons(art, iconFolder)
            : !writeProgramIcon(art, iconFolder) || !writeDesktopIcons(art, iconFolder))
        return 1;
    const std::string music = (sources / "music").string();
    return writeSounds(music, dataFolder, web ? WebSounds : DesktopSounds) ? 0 : 1;
}
