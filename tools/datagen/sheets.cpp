/*
 * Builds the sheets by collecting pictures from the art book and laying them left to right over
 * the colour key. A walking figure supplies six drawn cells and two mirrored ones; the fusing pair
 * reuses that same order for both figures, so equal indexes show the same view and frame.
 */
#include "tools/datagen/sheets.h"

namespace {

// The four views of a figure in sheet order, each in its two frames.
std::vector<Image> walkingCells(const ArtBook& art, const std::string& figure) {
    std::vector<Image> cells;
    for (const char* view : {"_up", "_down", "_right"})
        for (int frame = 0; frame < 2; ++frame) cells.push_back(art.picture(figure + view, frame));
    for (int frame = 0; frame < 2; ++frame)
        cells.push_back(art.picture(figure + "_right", frame).mirrored());
    return cells;
}

Image stripOf(const std::vector<Image>& cells) {
    Image sheet(Cell * static_cast<int>(cells.size()), Cell, ColourKey);
    for (size_t i = 0; i < cells.size(); ++i) {
        // Whole-number scale: a 16-pixel map gives 32 / 16 = 2. A width that does not divide 32
        // would be rounded down and leave part of the cell in the colour key.
        const int scale = Cell / cells[i].width;
        sheet.blit(cells[i], Cell * static_cast<int>(i), 0, scale);
    }
    return sheet;
}

}  // namespace

Image walkingSheet(const ArtBook& art, const std::string& figure) {
    return stripOf(walkingCells(art, figure));
}

Image fusingPairSheet(const ArtBook& art) {
    const std::vector<Image> vesks = walkingCells(art, "vesk");
    const std::vector<Image> mirels = walkingCells(art, "mirel");
    Image sheet(Cell * 8, Cell, ColourKey);
    for (int i = 0; i < 8; ++i) {
        // Half vesk, half mirel, joined down the middle of the figure.
        Image half = vesks[i];
        // Only columns from the middle on are replaced, 8 to 15 in a 16-pixel map, so both figures
        // need maps of the same size.
        for (int y = 0; y < half.height; ++y)
            for (int x = half.width / 2; x < half.width; ++x) half.set(x, y, mirels[i].at(x, y));
        Image cell(Cell, Cell, ColourKey);
        cell.blit(half, 0, 0, 2);
        // Drawn after the figure so that the sparks lie over it. Even cells hold frame 0 of each
        // view and odd ones frame 1, so the sparks change with the step.
        cell.blit(art.picture(i % 2 == 0 ? "sparks_0" : "sparks_1"), 0, 0, 2);
        sheet.blit(cell, Cell * i, 0);
    }
    return sheet;
}

Image cellStrip(const ArtBook& art, const std::vector<std::string>& maps) {
    std::vector<Image> cells;
    for (const std::string& name : maps) cells.push_back(art.picture(name));
    return stripOf(cells);
}

Image blockSheet(const ArtBook& art) {
    // The position in this list is the cell number: "boulder" is cell 4. Inserting a name shifts
    // all that follow.
    return cellStrip(art, {"floor", "bricks", "bricks_moss", "slab", "boulder", "pillar", "cracked",
                           "crystal", "crate", "rune", "bush", "dark_bricks"});
}
