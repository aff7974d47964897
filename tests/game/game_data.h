// Small fixture data for the game's tests: solid-colour pictures whose
// colours tell on the headless framebuffer what was drawn where, short
// sounds, and stage and creature files written from tile lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game_test {

struct Rgb {
    int r;
    int g;
    int b;
};

// Every fixture colour is exact in RGB565, so a drawn pixel equals this.
uint16_t rgb565(Rgb colour);

// The fixture pictures' colours.
Rgb titleColour();
Rgb endingColour();
Rgb sideColour();
Rgb iconColour();
Rgb digitColour(int digit);
Rgb wordColour(int strip);
Rgb playerColour(int cell);
Rgb blockColour(int cell);
constexpr Rgb Black{0, 0, 0};
constexpr Rgb Floor{0, 0, 100};  // drawn as the platform's nearest RGB565

// A picture of `across` x `down` solid cells, cell k in colours[k], with the
// colour key (255, 0, 255) in each cell's top-left pixel.
void writeCells(const std::string& path, int cellWidth, int cellHeight, int across, int down,
                const std::vector<Rgb>& colours);
void writeSolid(const std::string& path, int width, int height, Rgb colour);
// A quiet square tone of the given length (16-bit mono, 22050 Hz); each
// tone number gives its own pitch, so that no two files hold the same sound.
void writeSound(const std::string& path, int milliseconds, int tone);

// 225 integers in 15 lines of 15, row by row; `cells` sets (column, row).
struct Cell {
    int column;
    int row;
    int value;
};
std::string gridText(const std::vector<Cell>& cells);

// Every picture and sound of the game, as small fixtures. The phases whose
// length follows a sound last soundMs each.
void writeGameData(int soundMs);

}  // namespace game_test
