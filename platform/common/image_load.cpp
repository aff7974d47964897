// Loading images and sprite sheets. Each file is decoded once per content,
// cut and colour key: loading the same file with the same content the same
// way again (the game does so at every visit to the title) hands back the
// handles of the first load, so memory does not grow. A file whose content
// changed is loaded anew, and so is another file with the same content.
#include "platform/common/image_load.h"

#include <algorithm>

#include "platform/common/file_key.h"
#include "platform/common/image_convert.h"
#include "platform/common/image_store.h"
#include "platform/common/png_io.h"
#include "platform/common/read_whole_file.h"
#include "platform/platform.h"

namespace {

constexpr platform::common::KeyColour FirstKey = {255, 0, 255};
platform::common::KeyColour colourKey = FirstKey;

// The file's bytes and the key naming the file, its content, the cut and
// the colour key; false when the file cannot be read.
bool readForLoad(const char* file, const std::string& cut, std::vector<uint8_t>& bytes,
                 std::string& loadKey) {
    if (!platform::common::readWholeFile(file, platform::common::MaxPngFileBytes, bytes))
        return false;
    loadKey = platform::common::fileKey(file, bytes) + '|' + cut + "|key " +
              std::to_string(colourKey.red) + ',' + std::to_string(colourKey.green) + ',' +
              std::to_string(colourKey.blue);
    return true;
}

}  // namespace

void platform::common::resetColourKey() { colourKey = FirstKey; }

// A key with a component outside 0..255 matches no pixel.
void platform::setTransparentColour(int red, int green, int blue) {
    colourKey = {red, green, blue};
}

int platform::loadImage(const char* file) {
    std::vector<uint8_t> bytes;
    std::string loadKey;
    if (!readForLoad(file, "whole", bytes, loadKey)) return -1;
    if (const std::vector<int>* handles = common::loadedBefore(loadKey)) return handles->front();
    common::RgbPicture picture;
    if (!common::decodePng(bytes.data(), bytes.size(), picture)) return -1;
    const int handle = common::storeImage(
        common::cutImage(picture, 0, 0, picture.width, picture.height, colourKey));
    common::rememberLoad(loadKey, {handle});
    return handle;
}

// A cell that does not lie wholly inside the sheet (the sheet is too small
// for the cells asked, or `total` exceeds across x down) gets handle -1; the
// cells that fit are cut as usual and the result is 0.
int platform::loadImageCells(const char* file, int total, int across, int down, int cellWidth,
                             int cellHeight, int* handles) {
    if (!handles || total <= 0) return -1;
    std::fill_n(handles, total, -1);
    if (across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0) return -1;
    const std::string cut = "cells " + std::to_string(total) + ' ' + std::to_string(across) + ' ' +
                            std::to_string(down) + ' ' + std::to_string(cellWidth) + ' ' +
                            std::to_string(cellHeight);
    std::vector<uint8_t> bytes;
    std::string loadKey;
    if (!readForLoad(file, cut, bytes, loadKey)) return -1;
    if (const std::vector<int>* cells = common::loadedBefore(loadKey)) {
        std::copy(cells->begin(), cells->end(), handles);
        return 0;
    }
    common::RgbPicture picture;
    if (!common::decodePng(bytes.data(), bytes.size(), picture)) return -1;
    std::vector<int> cells(static_cast<size_t>(total), -1);
    for (int cell = 0; cell < total && cell / across < down; ++cell) {
        const int64_t left = int64_t{cell % across} * cellWidth;
        const int64_t top = int64_t{cell / across} * cellHeight;
        if (left + cellWidth > picture.width || top + cellHeight > picture.height) continue;
        cells[static_cast<size_t>(cell)] = common::storeImage(
            common::cutImage(picture, static_cast<int>(left), static_cast<int>(top), cellWidth,
                             cellHeight, colourKey));
    }
    std::copy(cells.begin(), cells.end(), handles);
    common::rememberLoad(loadKey, std::move(cells));
    return 0;
}
