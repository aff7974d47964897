#include "features/settings/settings_rows.h"

#include "features/settings/screen_keys.h"
#include "platform/key_names.h"

namespace {

constexpr const char* Labels[SettingsRowCount] = {
    "UP",           "DOWN",
    "LEFT",         "RIGHT",
    "START",        "PAUSE",
    "PAD START",    "PAD PAUSE",
    "MUSIC VOLUME", "EFFECTS VOLUME",
    "WINDOW SCALE", "FULL SCREEN",
    "ESCAPE",       "RESET HIGH SCORE",
    "BACK",
};

int clampVolume(int volume) { return volume < 0 ? 0 : volume > MaxVolume ? MaxVolume : volume; }

// 1, 2, ... MaxWindowScale, FIT, then 1 again (and back).
int nextScale(int scale, int step) {
    const int places = MaxWindowScale + 1;  // FIT is the last place
    const int place = scale == WindowScaleFit ? MaxWindowScale : scale - 1;
    const int next = ((place + step) % places + places) % places;
    return next == MaxWindowScale ? WindowScaleFit : next + 1;
}

}  // namespace

const char* rowLabel(SettingsRow row) { return Labels[static_cast<int>(row)]; }

int rowAction(SettingsRow row) {
    const int index = static_cast<int>(row);
    return index <= static_cast<int>(SettingsRow::KeyPause) ? index : -1;
}

std::string keyName(const Settings& settings, int action, int slot) {
    const std::string& key = settings.keys[action][slot];
    return key.empty() ? "-" : key;
}

std::string rowValue(const Settings& settings, SettingsRow row, bool fullScreenNow) {
    switch (row) {
    case SettingsRow::PadStart:
        return settings.padStart;
    case SettingsRow::PadPause:
        return settings.padPause;
    case SettingsRow::MusicVolume:
        return std::to_string(settings.musicVolume);
    case SettingsRow::EffectsVolume:
        return std::to_string(settings.effectsVolume);
    case SettingsRow::WindowScale: {
        if (settings.windowScale == WindowScaleFit) return "FIT";
        // Built in steps: GCC 12 warns falsely of overlapping copies in
        // "literal" + std::string.
        std::string steps = "X";
        steps += std::to_string(settings.windowScale);
        return steps;
    }
    case SettingsRow::FullScreen:
        return fullScreenNow ? "ON" : "OFF";
    case SettingsRow::Escape:
        return settings.escape == EscapeKey::Quits ? "HELD: QUIT" : "PAUSE MENU";
    case SettingsRow::KeyUp:
    case SettingsRow::KeyDown:
    case SettingsRow::KeyLeft:
    case SettingsRow::KeyRight:
    case SettingsRow::KeyStart:
    case SettingsRow::KeyPause:
    case SettingsRow::ResetHighScore:
    case SettingsRow::Back:
        break;
    }
    return std::string();
}

bool stepSetting(Settings& settings, SettingsRow row, int step, bool fullScreenNow) {
    switch (row) {
    case SettingsRow::MusicVolume:
        settings.musicVolume = clampVolume(settings.musicVolume + step);
        return true;
    case SettingsRow::EffectsVolume:
        settings.effectsVolume = clampVolume(settings.effectsVolume + step);
        return true;
    case SettingsRow::WindowScale:
        settings.windowScale = nextScale(settings.windowScale, step);
        return true;
    case SettingsRow::FullScreen:
        settings.fullScreen = fullScreenNow ? FullScreen::Off : FullScreen::On;
        return true;
    case SettingsRow::Escape:
        settings.escape =
            settings.escape == EscapeKey::Quits ? EscapeKey::OpensMenu : EscapeKey::Quits;
        return true;
    case SettingsRow::KeyUp:
    case SettingsRow::KeyDown:
    case SettingsRow::KeyLeft:
    case SettingsRow::KeyRight:
    case SettingsRow::KeyStart:
    case SettingsRow::KeyPause:
    case SettingsRow::PadStart:
    case SettingsRow::PadPause:
    case SettingsRow::ResetHighScore:
    case SettingsRow::Back:
        break;
    }
    return false;
}

const char* screenReadingKey(int action, const std::string& key) {
    for (const ScreenKeys& screen : KeysOfScreens) {
        if ((screen.actions & (1 << action)) == 0) continue;
        for (int i = 0; i < screen.keyCount; ++i) {
            for (int which = 0; which < 2; ++which) {
                if (key == platform::keyName(screen.keys[i], which)) return screen.screen;
            }
        }
    }
    return nullptr;
}

int bindKeyWithSwap(Settings& settings, int action, int slot, const std::string& key) {
    std::string& place = settings.keys[action][slot];
    for (int other = 0; other < ActionCount; ++other) {
        for (int otherSlot = 0; otherSlot < KeysPerAction; ++otherSlot) {
            std::string& held = settings.keys[other][otherSlot];
            if (held != key || &held == &place) continue;
            const std::string& partner = settings.keys[other][1 - otherSlot];
            if (place.empty() && other != action && partner.empty()) return other;
            held = place;
        }
    }
    place = key;
    return -1;
}

void bindPadButtonWithSwap(Settings& settings, bool pause, const std::string& button) {
    std::string& place = pause ? settings.padPause : settings.padStart;
    std::string& other = pause ? settings.padStart : settings.padPause;
    if (other == button) other = place;
    place = button;
}
