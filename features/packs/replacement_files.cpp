/*
 * Finds which catalogue files a pack's folder supplies itself, checks that they load, and later
 * redirects the game's file names to them. A sheet, picture or sound is known by one entry number,
 * which is also its bit in Replacements::files. findReplacements sets those bits from the folder's
 * listing and then tries each marked file; playedFile reads the bits of the set being played to
 * pick between the pack's file and the game's own.
 */
#include "features/packs/replacement_files.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "features/packs/stage_set.h"
#include "game/data_files.h"
#include "game/load_files.h"
#include "platform/utf8_path.h"

namespace {

constexpr int SheetEntries = static_cast<int>(std::size(data_files::Sheets));
constexpr int PictureEntries = static_cast<int>(std::size(data_files::Pictures));
constexpr int SoundEntries = static_cast<int>(std::size(data_files::Sounds));
constexpr int CatalogueEntries = SheetEntries + PictureEntries + SoundEntries;
static_assert(CatalogueEntries <= 32, "one bit of Replacements::files for each entry");

// Entries run through the three tables in turn, so the sizes of the earlier tables are taken off:
// entry SheetEntries is picture 0. catalogueName, loadFault and the bits in files must keep to the
// same order.
const char* catalogueName(int entry) {
    if (entry < SheetEntries) return data_files::Sheets[entry].name;
    if (entry < SheetEntries + PictureEntries) return data_files::Pictures[entry - SheetEntries];
    return data_files::Sounds[entry - SheetEntries - PictureEntries].name;
}

// The entry whose name in the data folder is `name`, or -1.
int entryNamed(const char* name) {
    for (int entry = 0; entry < CatalogueEntries; ++entry) {
        if (std::strcmp(data_files::fileName(catalogueName(entry)), name) == 0) return entry;
    }
    return -1;
}

// Why the entry's file does not load from `file` as the game loads it, or
// nullptr when it does.
const char* loadFault(int entry, const char* file, char (&why)[128]) {
    if (entry < SheetEntries) {
        const data_files::SheetFile& sheet = data_files::Sheets[entry];
        switch (sheetLoadsFrom(sheet, file)) {
        case SheetLoad::Whole:
            return nullptr;
        case SheetLoad::Unreadable:
            return "not a PNG picture the game can read";
        // The only fault with figures in it: its text is written into the caller's buffer, so the
        // pointer returned lasts no longer than that buffer.
        case SheetLoad::TooSmall:
            std::snprintf(why, sizeof why,
                          "the picture is too small for its %d cells of %d x %d, %d across "
                          "and %d down",
                          sheet.cells, sheet.cellWidth, sheet.cellHeight, sheet.across, sheet.down);
            return why;
        }
    }
    if (entry < SheetEntries + PictureEntries) {
        return pictureLoadsFrom(file) ? nullptr : "not a PNG picture the game can read";
    }
    return soundLoadsFrom(file) ? nullptr : "not a WAV or Ogg Vorbis sound the game can play";
}

}  // namespace

// Only names are compared while the folder is listed, so its size bounds no
// memory; the files are then loaded in the catalogue's order.
bool findReplacements(const std::string& folder, Replacements& found, std::string& message) {
    // Cleared first, so that a path refused as too long leaves no replacements behind.
    found.files = 0;
    found.folder[0] = '\0';
    message.clear();
    // A path of 1023 bytes is the longest that fits with its terminator; the copy below relies on
    // this test.
    if (folder.size() >= MaxReplacementFolderBytes) {
        message = folder + ": the folder's path is too long\n";
        return false;
    }
    std::memcpy(found.folder, folder.c_str(), folder.size() + 1);
    std::error_code error;
    // A folder that cannot be listed sets error instead of throwing; the loop is then skipped and
    // the result is no replacements, not a fault.
    std::filesystem::directory_iterator item(platform::utf8Path(folder), error);
    for (; !error && item != std::filesystem::directory_iterator(); item.increment(error)) {
        const std::u8string name = item->path().filename().u8string();
        const int entry = entryNamed(std::string(name.begin(), name.end()).c_str());
        if (entry >= 0) found.files |= uint32_t{1} << entry;
    }
    for (int entry = 0; entry < CatalogueEntries; ++entry) {
        // The shift binds before the &: with files 5, entries 0 and 2 are tried and entry 1 is
        // skipped.
        if ((found.files >> entry & 1) == 0) continue;
        const std::string file = folder + "/" + data_files::fileName(catalogueName(entry));
        char why[128];
        // A file that fails keeps its bit in found.files, so found is fit for use only when the
        // function returns true.
        if (const char* fault = loadFault(entry, file.c_str(), why)) {
            message += file + ": " + fault + "\n";
        }
    }
    return message.empty();
}

const char* playedFile(const char* name, char (&path)[MaxPlayedPathBytes]) {
    const Replacements& own = playedStages().replacements;
    // With no files of its own the set needs no search of the catalogue.
    const int entry = own.files == 0 ? -1 : entryNamed(data_files::fileName(name));
    if (entry < 0 || (own.files >> entry & 1) == 0) return name;
    std::snprintf(path, sizeof path, "%s/%s", own.folder, data_files::fileName(name));
    return path;
}
