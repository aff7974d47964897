/*
 * Keeps a SettingsStore and settings.txt in step. loadSettings fills the store from the file and
 * puts a damaged or oversized file aside; saveSettings builds the new text from the file as last
 * read plus the current settings. The store's path is set by loadSettings, so loading has to come
 * before saving.
 */
#include "features/settings/settings_store.h"

#include <cstdio>
#include <filesystem>

#include "platform/player_files.h"
#include "platform/utf8_path.h"

namespace {

constexpr const char* FileName = "settings.txt";
// Warnings past this many are counted, not listed.
constexpr size_t ListedWarnings = 10;

void report(const std::vector<std::string>& warnings) {
    // With 13 warnings, 10 are listed and the last line says 3 more.
    for (size_t i = 0; i < warnings.size() && i < ListedWarnings; ++i) {
        std::fprintf(stderr, "Vesk Mirel: %s %s\n", FileName, warnings[i].c_str());
    }
    if (warnings.size() > ListedWarnings) {
        std::fprintf(stderr, "Vesk Mirel: %s: %zu more lines like these\n", FileName,
                     warnings.size() - ListedWarnings);
    }
    std::fflush(stderr);
}

}  // namespace

void loadSettings(const std::string& folder, SettingsStore& store) {
    // Reset first, so that every early return leaves the defaults.
    store = SettingsStore{};
    if (folder.empty()) return;
    store.path = folder + "/" + FileName;
    const std::string keptAside = store.path + ".bad";
    std::error_code error;
    const auto size = std::filesystem::file_size(platform::utf8Path(store.path), error);
    if (error) return;  // no file: every default
    if (size > MaxSettingsBytes) {
        std::filesystem::rename(platform::utf8Path(store.path), platform::utf8Path(keptAside),
                                error);
        report({"is larger than " + std::to_string(MaxSettingsBytes >> 10) +
                " KB; not read, moved to " + FileName + ".bad"});
        return;
    }
    std::string text;
    if (!platform::readWholeFile(store.path, MaxSettingsBytes, text)) {
        report({"cannot be read; using the defaults"});
        return;
    }
    readSettings(text, store.settings, store.file);
    report(store.file.warnings);
    // Rewritten only once the copy is on disk, so the player's original text is not lost.
    if (store.file.damaged && platform::writeWholeFile(keptAside, text)) saveSettings(store);
}

bool saveSettings(SettingsStore& store) {
    if (store.path.empty()) return false;
    const std::string text = settingsText(store.file, store.settings);
    if (!platform::writeWholeFile(store.path, text)) return false;
    // The lines added at the end are the file's own from now on.
    Settings settings;
    // Read back into throwaway settings: only store.file is meant to change.
    readSettings(text, settings, store.file);
    store.file.warnings.clear();
    return true;
}
