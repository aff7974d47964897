#include "tools/datagen/pictures.h"

#include <cstdio>

#include "tools/datagen/icon_file.h"
#include "tools/datagen/panel_art.h"
#include "tools/datagen/scenes.h"
#include "tools/datagen/sheets.h"

namespace {

bool save(const Image& image, const std::string& dir, const char* name) {
    const std::string path = dir + "/" + name;
    if (writePng(image, path)) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

bool writePictures(const ArtBook& art, const std::string& dir) {
    return save(walkingSheet(art, "player"), dir, "player.png") &&
           save(walkingSheet(art, "vesk"), dir, "vesk.png") &&
           save(walkingSheet(art, "mirel"), dir, "mirel.png") &&
           save(walkingSheet(art, "veskmirel"), dir, "veskmirel.png") &&
           save(fusingPairSheet(art), dir, "gattai.png") &&
           save(blockSheet(art), dir, "block.png") &&
           save(cellStrip(art, {"flash"}), dir, "flash.png") &&
           save(cellStrip(art, {"faint_0", "faint_1"}), dir, "kizetsu.png") &&
           save(cellStrip(art, {"revive_0", "revive_1", "revive_2"}), dir, "hukkatsu.png") &&
           save(sidePanel(art), dir, "side.png") && save(veskIcon(art), dir, "veskicon.png") &&
           save(digitStrip(art), dir, "number.png") && save(bannerWords(art), dir, "word.png") &&
           save(titleScreen(art), dir, "title.png") && save(endingScreen(art), dir, "ending.png");
}

bool writeProgramIcon(const ArtBook& art, const std::string& iconDir) {
    Image icon(Cell, Cell, ColourKey);
    icon.blit(art.picture("player_down"), 0, 0, 2);
    if (writeIcon(icon, iconDir + "/vesk_mirel.ico", iconDir + "/vesk_mirel_icon.png")) return true;
    std::fprintf(stderr, "cannot write the icon into %s\n", iconDir.c_str());
    return false;
}
