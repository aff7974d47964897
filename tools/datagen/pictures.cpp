/*
 * Composes the game's pictures and icons from the art book and writes them as image files.
 * writePictures pairs sheet and scene builders with the file names the game loads, and passes the
 * results through save, which reports a failed write. The icon writers work from one figure,
 * player_down, enlarged by whole steps onto a square. A failure is printed to stderr and ends the
 * function with false, leaving files already written in place.
 */
#include "tools/datagen/pictures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/data_files.h"
#include "tools/datagen/icon_file.h"
#include "tools/datagen/panel_art.h"
#include "tools/datagen/scenes.h"
#include "tools/datagen/sheets.h"

namespace {

using namespace data_files;

// `file` is the name the game loads ("data/...").
bool save(const Image& image, const std::string& dir, const char* file) {
    const std::string path = dir + "/" + fileName(file);
    if (writePng(image, path)) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

// The && chain writes from top to bottom and stops at the first failure, so a picture below that
// point is neither drawn nor written.
bool writePictures(const ArtBook& art, const std::string& dir) {
    return save(walkingSheet(art, "player"), dir, PlayerSheet.name) &&
           save(walkingSheet(art, "vesk"), dir, VeskSheet.name) &&
           save(walkingSheet(art, "mirel"), dir, MirelSheet.name) &&
           save(walkingSheet(art, "veskmirel"), dir, FusedSheet.name) &&
           save(fusingPairSheet(art), dir, FusingSheet.name) &&
           save(blockSheet(art), dir, BlockSheet.name) &&
           save(cellStrip(art, {"flash"}), dir, PickupPicture) &&
           save(cellStrip(art, {"faint_0", "faint_1"}), dir, FaintSheet.name) &&
           save(cellStrip(art, {"revive_0", "revive_1", "revive_2"}), dir, ReviveSheet.name) &&
           save(sidePanel(art), dir, SidePicture) && save(veskIcon(art), dir, IconPicture) &&
           save(digitStrip(art), dir, DigitSheet.name) &&
           save(bannerWords(art), dir, WordSheet.name) &&
           save(titleScreen(art), dir, TitlePicture) &&
           save(endingScreen(art), dir, EndingPicture) &&
           save(pausedWord(art), dir, PausedPicture) &&
           save(letterSheet(art), dir, LetterSheet.name);
}

bool writeProgramIcon(const ArtBook& art, const std::string& iconDir) {
    Image icon(Cell, Cell, ColourKey);
    icon.blit(art.picture("player_down"), 0, 0, 2);
    if (writeIcon(icon, iconDir + "/vesk_mirel.ico", iconDir + "/vesk_mirel_icon.png")) return true;
    std::fprintf(stderr, "cannot write the icon into %s\n", iconDir.c_str());
    return false;
}

bool writeDesktopIcons(const ArtBook& art, const std::string& iconDir) {
    const Image& figure = art.picture("player_down");
    // With a 16 x 16 figure, side 48 gives scale 3 and no margin. The lower bound of 1 keeps the
    // integer division from giving scale 0 when the figure is larger than the square.
    for (const int side : DesktopIconSides) {
        // The largest whole scale that fits, centred on a clear square.
        const int scale = std::max(1, std::min(side / figure.width, side / figure.height));
        Image icon(side, side, ColourKey);
        icon.blit(figure, (side - figure.width * scale) / 2, (side - figure.height * scale) / 2,
                  scale);
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const std::filesystem::path folder =
            std::filesystem::path(iconDir) / "hicolor" / size / "apps";
        // A folder that can't be made shows up as a failed write below, so the error code serves
        // just to keep create_directories from throwing.
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        const std::string path = (folder / DesktopIconName).string() + ".png";
        if (!writePngWithAlpha(icon, path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

bool writeWebIcons(const ArtBook& art, const std::string& iconDir) {
    const Image& figure = art.picture("player_down");
    for (const WebIcon& web : WebIcons) {
        // The opaque flag picks both the background here and the writer below, and the two must
        // agree: black goes with writePng, the colour key with writePngWithAlpha. With a 16-pixel
        // figure, side 512 at scale 18 gives a figure 288 wide and a margin of 112.
        Image icon(web.side, web.side, web.opaque ? Rgb{0, 0, 0} : ColourKey);
        const int x = (web.side - figure.width * web.scale) / 2;
        const int y = (web.side - figure.height * web.scale) / 2;
        icon.blit(figure, x, y, web.scale);
        const std::string path = iconDir + "/" + web.name;
        if (!(web.opaque ? writePng(icon, path) : writePngWithAlpha(icon, path))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
