/*
 * Writes small pictures and sounds under the names in data_files and builds grid texts, with flat
 * colours chosen so that one framebuffer pixel tells which picture and cell was drawn.
 * writeGameData hands the table entries to writeCells, writeSolid and writeSound, while gridText
 * only returns a string for its caller to write. The colour functions serve both sides: the
 * writers paint with them, and tests compare pixels with rgb565 of the same call.
 */
#include "tests/game/game_data.h"

#include <gtest/gtest.h>

#include "game/data_files.h"
#include "game/timing_and_layout.h"
#include "tests/support/fixture_files.h"

namespace game_test {

uint16_t rgb565(Rgb colour) {
    // Drops the low 3, 2 and 3 bits: {200, 0, 0} gives 25 << 11, or 0xC800. Nothing is lost when
    // red and blue are multiples of 8 and green is a multiple of 4, so new fixture colours should
    // keep to that.
    return static_cast<uint16_t>((colour.r >> 3) << 11 | (colour.g >> 2) << 5 | colour.b >> 3);
}

Rgb titleColour() { return {200, 0, 0}; }
Rgb endingColour() { return {0, 200, 0}; }
Rgb sideColour() { return {40, 40, 40}; }
Rgb iconColour() { return {0, 128, 248}; }
Rgb digitColour(int digit) { return {248, 8 * digit, 128}; }
Rgb wordColour(int strip) { return {64 + 64 * strip, 248, 8}; }
// Cells 0 to 14 give a red that fits a byte; cell 15 would give 256, which is cut to 0.
Rgb playerColour(int cell) { return {16 + 16 * cell, 200, 16}; }
Rgb blockColour(int cell) { return {8 + 8 * cell, 96, 160}; }

void writeCells(const std::string& path, int cellWidth, int cellHeight, int across, int down,
                const std::vector<Rgb>& colours) {
    const int width = cellWidth * across;
    const int height = cellHeight * down;
    std::vector<uint8_t> rgb(static_cast<size_t>(width * height * 3));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool key = x % cellWidth == 0 && y % cellHeight == 0;
            // Cells count row by row: with 5 across, column 2 of row 1 is colours[7]. The index is
            // not checked, so colours needs across * down entries.
            const Rgb c =
                key ? Rgb{255, 0, 255}
                    : colours[static_cast<size_t>(y / cellHeight * across + x / cellWidth)];
            uint8_t* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
            p[0] = static_cast<uint8_t>(c.r);
            p[1] = static_cast<uint8_t>(c.g);
            p[2] = static_cast<uint8_t>(c.b);
        }
    }
    // A failed ASSERT returns from this helper only; writeGameData still goes on to its next file.
    ASSERT_TRUE(test_support::writePng(path, width, height, rgb)) << path;
}

void writeSolid(const std::string& path, int width, int height, Rgb colour) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < width * height; ++i) {
        rgb.push_back(static_cast<uint8_t>(colour.r));
        rgb.push_back(static_cast<uint8_t>(colour.g));
        rgb.push_back(static_cast<uint8_t>(colour.b));
    }
    ASSERT_TRUE(test_support::writePng(path, width, height, rgb)) << path;
}

void writeSound(const std::string& path, int milliseconds, int tone) {
    constexpr int Rate = 22050;
    const size_t halfPeriod = static_cast<size_t>(10 + tone);
    // 80 ms gives 22050 * 80 / 1000 = 1764 samples.
    std::vector<int16_t> samples(static_cast<size_t>(Rate * milliseconds / 1000));
    for (size_t i = 0; i < samples.size(); ++i) {
        // The sign changes after halfPeriod samples: 10 for tone 0, 16 for tone 6, so a higher
        // tone number sounds lower.
        samples[i] = static_cast<int16_t>((i / halfPeriod) % 2 == 0 ? 800 : -800);
    }
    ASSERT_TRUE(test_support::writeWav(path, Rate, 1, 16, samples)) << path;
}

std::string gridText(const std::vector<Cell>& cells) {
    int grid[15][15] = {};
    for (const Cell& cell : cells) {
        // Row comes first here although Cell lists column first. Both must be 0 to 14; a later
        // cell on the same tile replaces an earlier one, and tiles not named stay 0.
        grid[cell.row][cell.column] = cell.value;
    }
    std::string text;
    for (int row = 0; row < 15; ++row) {
        for (int column = 0; column < 15; ++column) {
            text += std::to_string(grid[row][column]);
            text += column < 14 ? " " : "\r\n";
        }
    }
    return text;
}

void writeGameData(int soundMs) {
    using namespace data_files;
    auto writeSheet = [](const SheetFile& sheet, const std::vector<Rgb>& colours) {
        writeCells(sheet.name, sheet.cellWidth, sheet.cellHeight, sheet.across, sheet.down,
                   colours);
    };
    writeSolid(TitlePicture, 640, 480, titleColour());
    writeSolid(EndingPicture, 480, 480, endingColour());
    writeSolid(SidePicture, 160, 480, sideColour());
    writeSolid(IconPicture, 16, 16, iconColour());
    writeSolid(PausedPicture, PausedWidth, PausedHeight, iconColour());
    std::vector<Rgb> digits;
    for (int d = 0; d < DigitSheet.cells; ++d) {
        digits.push_back(digitColour(d));
    }
    writeSheet(DigitSheet, digits);
    writeSheet(WordSheet, {wordColour(0), wordColour(1), wordColour(2)});
    // The letters share one colour, so a pixel can show that a letter was drawn but not which one.
    writeSheet(LetterSheet, std::vector<Rgb>(LetterSheet.cells, iconColour()));
    std::vector<Rgb> player;
    for (int k = 0; k < PlayerSheet.cells; ++k) {
        player.push_back(playerColour(k));
    }
    writeSheet(PlayerSheet, player);
    std::vector<Rgb> blocks;
    for (int k = 0; k < BlockSheet.cells; ++k) {
        blocks.push_back(blockColour(k));
    }
    writeSheet(BlockSheet, blocks);

    // Music files hold WAV data under their own names: the platform tells
    // the formats apart by their first bytes.
    int tone = 0;
    for (const SoundFile& sound : {TitleMusic, IntroJingle, PlayMusic, MissSound, ClearJingle,
                                   EndingMusic, EndOfGameJingle}) {
        writeSound(sound.name, soundMs, tone++);
    }
}

}  // namespace game_test
