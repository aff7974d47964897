#include "tools/datagen/scenes.h"

#include <cstdint>

#include "tools/datagen/lettering.h"

namespace {

// A 4 x 4 ordered dither between two colours, `level` 0..16 of `upper`
// giving way to `lower`: a soft band without the steps a smooth gradient
// would show in 16-bit colour.
void ditherBand(Image& image, int x0, int x1, int y0, int y1, Rgb upper, Rgb lower) {
    static constexpr int bayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = y0; y < y1; ++y) {
        const int level = (y - y0) * 16 / (y1 - y0);
        for (int x = x0; x < x1; ++x) image.set(x, y, bayer[y & 3][x & 3] < level ? lower : upper);
    }
}

// Stars from a fixed little random sequence, so the sky is the same at
// every build.
void stars(Image& image, const ArtBook& art, int x0, int x1, int y0, int y1, int count) {
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < count; ++i) {
        const int x = x0 + next(x1 - x0);
        const int y = y0 + next(y1 - y0);
        const bool bright = next(4) == 0;
        image.set(x, y, art.colour(bright ? "white" : "light"));
        if (bright) {
            image.set(x - 1, y, art.colour("shade"));
            image.set(x + 1, y, art.colour("shade"));
            image.set(x, y - 1, art.colour("shade"));
            image.set(x, y + 1, art.colour("shade"));
        }
    }
}

// One row of maze: walls with floor showing between them.
void mazeRow(Image& image, const ArtBook& art, int x0, int x1, int y,
             const std::vector<std::string>& blocks) {
    image.fill(x0, y, x1 - x0, 32, art.colour("floor"));
    for (int x = x0, i = 0; x < x1; x += 32, ++i)
        image.blit(art.picture(blocks[i % blocks.size()]), x, y, 2);
}

Image figure(const ArtBook& art, const std::string& map, int frame = 0) {
    return art.picture(map, frame);
}

}  // namespace

Image titleScreen(const ArtBook& art) {
    Image title(640, 480, art.colour("ink"));
    ditherBand(title, 0, 640, 0, 120, art.colour("ink"), art.colour("night"));
    title.fill(0, 120, 640, 200, art.colour("night"));
    ditherBand(title, 0, 640, 320, 384, art.colour("night"), art.colour("floor"));
    stars(title, art, 0, 640, 0, 300, 150);

    // The name, in the creatures' colours, with a deep outline.
    const int scale = 6;
    const int left = 320 - textWidth("VESK MIREL", scale) / 2;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            drawText(title, art, left + dx * 3, 64 + dy * 3, "VESK MIREL", art.colour("plum"),
                     scale);
    drawText(title, art, left + 4, 68, "VESK MIREL", art.colour("ink"), scale);
    drawText(title, art, left, 64, "VESK", art.colour("cyan"), scale);
    drawText(title, art, left + 5 * 8 * scale, 64, "MIREL", art.colour("pink"), scale);
    drawCentredText(title, art, 320, 128, "A MAZE OF RUNNERS AND BLOSSOMS", art.colour("light"),
                    art.colour("ink"));

    // The cast, four times their size, standing on the floor of the maze.
    title.fill(0, 384, 640, 96, art.colour("floor"));
    title.blit(figure(art, "mirel_right", 1), 96, 200, 4);
    title.blit(figure(art, "vesk_right"), 200, 200, 4);
    title.blit(figure(art, "player_right", 1), 300, 200, 4);
    title.blit(figure(art, "veskmirel_right").mirrored(), 420, 200, 4);
    title.blit(figure(art, "vesk_down", 1), 520, 216, 3);

    drawCentredText(title, art, 320, 300, "PRESS Z OR BUTTON TO START", art.colour("yellow"),
                    art.colour("ink"), 2);
    drawCentredText(title, art, 320, 336, "CATCH 15 VESKS IN EVERY STAGE", art.colour("white"),
                    art.colour("ink"));
    drawCentredText(title, art, 320, 352, "AND KEEP THEM FROM THE MIRELS", art.colour("white"),
                    art.colour("ink"));
    // What the Title offers beside a new game, each by its key.
    drawCentredText(title, art, 128, 374, "S SETTINGS", art.colour("light"), art.colour("ink"));
    drawCentredText(title, art, 320, 374, "R RECORDS", art.colour("light"), art.colour("ink"));
    drawCentredText(title, art, 512, 374, "E EDITOR", art.colour("light"), art.colour("ink"));
    mazeRow(title, art, 0, 640, 416,
            {"bricks", "bricks_moss", "pillar", "bricks", "bush", "crate", "bricks", "rune",
             "crystal", "bricks"});
    mazeRow(title, art, 0, 640, 448,
            {"slab", "boulder", "bricks", "cracked", "bricks", "dark_bricks", "bush", "bricks_moss",
             "pillar", "slab"});
    return title;
}

Image endingScreen(const ArtBook& art) {
    Image ending(640, 480, art.colour("ink"));
    // Dawn over the ruin: night above, rose light low on the sky.
    ditherBand(ending, 0, 480, 0, 120, art.colour("night"), art.colour("plum"));
    ditherBand(ending, 0, 480, 120, 220, art.colour("plum"), art.colour("rose"));
    ditherBand(ending, 0, 480, 220, 288, art.colour("rose"), art.colour("orange"));
    stars(ending, art, 0, 480, 0, 110, 60);

    drawCentredText(ending, art, 240, 48, "WELL DONE!", art.colour("yellow"), art.colour("ink"), 4);
    drawCentredText(ending, art, 240, 96, "EVERY STAGE IS CLEAR", art.colour("white"),
                    art.colour("ink"), 2);

    // The friends together in the morning grass.
    ending.fill(0, 288, 480, 192, art.colour("pine"));
    ditherBand(ending, 0, 480, 288, 320, art.colour("green"), art.colour("pine"));
    mazeRow(ending, art, 0, 480, 448,
            {"bush", "bricks_moss", "boulder", "bush", "pillar", "bricks_moss", "bush", "crystal"});
    ending.blit(figure(art, "player_down"), 208, 232, 4);
    ending.blit(figure(art, "vesk_down"), 104, 264, 3);
    ending.blit(figure(art, "vesk_right", 1), 32, 296, 3);
    ending.blit(figure(art, "mirel_down", 1), 312, 264, 3);
    ending.blit(figure(art, "vesk_right").mirrored(), 392, 296, 3);
    drawCentredText(ending, art, 240, 400, "THANK YOU FOR PLAYING", art.colour("yellow"),
                    art.colour("ink"), 2);
    return ending;
}
