// The PNG loader with its cells: the input, checksums put right, loaded
// whole and cut as the game's sheets are and in cuts that overrun the
// picture. Every cell handed back must have the size asked.
#include <cstdlib>
#include <vector>

#include "fuzz/checksums.h"
#include "fuzz/input_file.h"
#include "game/data_files.h"
#include "platform/common/image_store.h"
#include "platform/core.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

constexpr int MaxCells = 12;

// The catalogue's three kinds of cut, and one asking more cells than it
// has rows for.
constexpr data_files::SheetFile Cuts[] = {
    data_files::BlockSheet,
    data_files::DigitSheet,
    data_files::WordSheet,
    {"", 7, 3, 2, 5, 3},
};

void checkCell(int handle, int width, int height) {
    if (handle == -1) return;
    const platform::common::Image* image = platform::common::imageAt(handle);
    if (!image || image->width != width || image->height != height ||
        image->pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        std::abort();
}

}  // namespace

// A fresh headless platform, as the tests start from.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    headless::reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    fuzz::fixPngChecksums(bytes.data(), bytes.size());
    const char* file = fuzz::inputFile(bytes);

    const int whole = platform::loadImage(file);
    if (whole != -1 && !platform::common::imageAt(whole)) std::abort();
    for (const data_files::SheetFile& cut : Cuts) {
        int handles[MaxCells];
        platform::loadImageCells(file, cut.cells, cut.across, cut.down, cut.cellWidth,
                                 cut.cellHeight, handles);
        for (int cell = 0; cell < cut.cells; ++cell)
            checkCell(handles[cell], cut.cellWidth, cut.cellHeight);
    }
    // Every input is a new file content: let the loads go, as ending the
    // library does.
    platform::core::releaseAll();
    return 0;
}
