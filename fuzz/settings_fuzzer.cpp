// The settings reader: any bytes as settings.txt. What it reads must write
// back to a text that reads to the same settings, with nothing left to
// ignore, and writes back unchanged.
#include <cstdlib>
#include <string>

#include "features/settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Settings settings;
    SettingsFile file;
    readSettings(text, settings, file);
    if (file.damaged && file.warnings.empty()) std::abort();
    const std::string written = settingsText(file, settings);
    Settings again;
    SettingsFile fileAgain;
    readSettings(written, again, fileAgain);
    if (!(again == settings) || fileAgain.damaged || settingsText(fileAgain, again) != written) {
        std::abort();
    }
    return 0;
}
