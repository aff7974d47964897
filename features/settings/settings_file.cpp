// Reading and writing settings.txt. The text comes from outside: it is
// looked at line by line, each line capped before anything is kept, values
// checked against their ranges character by character, so no file makes the
// reader allocate much more than the file, read out of bounds or overflow.
#include "features/settings/settings_file.h"
#include "game/text_lines.h"

namespace {

constexpr size_t MaxKeyName = 32;
constexpr size_t MaxButtonName = 20;
// How much of an ignored line its comment repeats.
constexpr size_t QuotedLine = 80;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool plainText(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) return false;
    }
    return true;
}

// A key name as SDL spells them: printable ASCII ("Left", "Keypad 8", ",").
bool keyName(std::string_view name) {
    if (name.empty() || name.size() > MaxKeyName) return false;
    for (const char c : name) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

// One name, or two separated by ", " (the comma key itself is ",": the
// separator is the first ", " after the first character).
bool keyNames(std::string_view value, std::string (&keys)[KeysPerAction]) {
    const size_t comma = value.size() > 1 ? value.find(", ", 1) : std::string_view::npos;
    const std::string_view first = comma == value.npos ? value : trimmed(value.substr(0, comma));
    const std::string_view second = comma == value.npos ? "" : trimmed(value.substr(comma + 2));
    if (!keyName(first) || (comma != value.npos && !keyName(second))) return false;
    if (second.find(", ") != second.npos) return false;  // a third name
    keys[0] = std::string(first);
    keys[1] = std::string(second);
    return true;
}

// A controller button as SDL names them: "a", "back", "leftshoulder".
bool buttonName(std::string_view name, std::string& button) {
    if (name.empty() || name.size() > MaxButtonName) return false;
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    button = std::string(name);
    return true;
}

bool wholeNumber(std::string_view text, int least, int most, int& value) {
    if (text.empty() || text.size() > 2) return false;
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (number < least || number > most) return false;
    value = number;
    return true;
}

template <typename T>
bool oneOf(std::string_view text, std::string_view a, T aValue, std::string_view b, T bValue,
           T& value) {
    if (text != a && text != b) return false;
    value = text == a ? aValue : bValue;
    return true;
}

std::string keysText(const std::string (&keys)[KeysPerAction]) {
    return keys[1].empty() ? keys[0] : keys[0] + ", " + keys[1];
}

// Each setting: its key, what its values are (for the warning), how it is
// read and how it is written.
struct SettingKind {
    const char* key;
    const char* values;
    bool (*read)(std::string_view value, Settings& settings);
    std::string (*write)(const Settings& settings);
};

template <int action>
bool readKeys(std::string_view value, Settings& settings) {
    return keyNames(value, settings.keys[action]);
}
template <int action>
std::string writeKeys(const Settings& settings) {
    return keysText(settings.keys[action]);
}

constexpr const char* KeyValues = "one or two key names, as 'Left, A'";

const SettingKind Kinds[] = {
    {"key_up", KeyValues, &readKeys<0>, &writeKeys<0>},
    {"key_down", KeyValues, &readKeys<1>, &writeKeys<1>},
    {"key_left", KeyValues, &readKeys<2>, &writeKeys<2>},
    {"key_right", KeyValues, &readKeys<3>, &writeKeys<3>},
    {"key_start", KeyValues, &readKeys<4>, &writeKeys<4>},
    {"key_pause", KeyValues, &readKeys<5>, &writeKeys<5>},
    {"pad_start", "a controller button name, as 'a'",
     [](std::string_view v, Settings& s) { return buttonName(v, s.padStart); },
     [](const Settings& s) { return s.padStart; }},
    {"pad_pause", "a controller button name, as 'back'",
     [](std::string_view v, Settings& s) { return buttonName(v, s.padPause); },
     [](const Settings& s) { return s.padPause; }},
    {"music_volume", "0 to 10",
     [](std::string_view v, Settings& s) { return wholeNumber(v, 0, MaxVolume, s.musicVolume); },
     [](const Settings& s) { return std::to_string(s.musicVolume); }},
    {"effects_volume", "0 to 10",
     [](std::string_view v, Settings& s) { return wholeNumber(v, 0, MaxVolume, s.effectsVolume); },
     [](const Settings& s) { return std::to_string(s.effectsVolume); }},
    {"window_scale", "1 to 8 or 'fit'",
     [](std::string_view v, Settings& s) {
         if (v == "fit") {
             s.windowScale = WindowScaleFit;
             return true;
         }
         return wholeNumber(v, 1, MaxWindowScale, s.windowScale);
     },
     [](const Settings& s) {
         return s.windowScale == WindowScaleFit ? std::string("fit")
                                                : std::to_string(s.windowScale);
     }},
    {"full_screen", "'on' or 'off'",
     [](std::string_view v, Settings& s) {
         return oneOf(v, "on", FullScreen::On, "off", FullScreen::Off, s.fullScreen);
     },
     [](const Settings& s) { return std::string(s.fullScreen == FullScreen::On ? "on" : "off"); }},
    {"escape", "'quit' or 'menu'",
     [](std::string_view v, Settings& s) {
         return oneOf(v, "quit", EscapeKey::Quits, "menu", EscapeKey::OpensMenu, s.escape);
     },
     [](const Settings& s) { return std::string(s.escape == EscapeKey::Quits ? "quit" : "menu"); }},
    {"high_score", "'kept' or 'session'",
     [](std::string_view v, Settings& s) {
         return oneOf(v, "kept", true, "session", false, s.keepHighScore);
     },
     [](const Settings& s) { return std::string(s.keepHighScore ? "kept" : "session"); }},
};
constexpr int KindCount = static_cast<int>(sizeof Kinds / sizeof Kinds[0]);

int kindOf(std::string_view key) {
    for (int i = 0; i < KindCount; ++i) {
        if (key == Kinds[i].key) return i;
    }
    return -1;
}

// A setting is written when its line exists or it differs from its default
// (full_screen only once set: its default is each program's own mode).
bool differsFromDefault(int kind, const Settings& settings) {
    if (std::string_view(Kinds[kind].key) == "full_screen") {
        return settings.fullScreen != FullScreen::ProgramsOwn;
    }
    const Settings defaults;
    return Kinds[kind].write(settings) != Kinds[kind].write(defaults);
}

std::string settingLine(int kind, const Settings& settings) {
    return std::string(Kinds[kind].key) + " = " + Kinds[kind].write(settings);
}

struct Reading {
    Settings& settings;
    SettingsFile& file;
    bool seen[KindCount] = {};

    // The line stays in the file as a comment that says why it was ignored.
    void ignore(int number, std::string_view text, const std::string& why) {
        file.warnings.push_back("line " + std::to_string(number) + ": " + why + "; ignored");
        std::string quoted(text.substr(0, QuotedLine));
        for (char& c : quoted) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        }
        if (text.size() > QuotedLine) quoted += "...";
        file.lines.push_back({"# ignored (" + why + "): " + quoted, -1});
        file.damaged = true;
    }

    void line(int number, std::string_view text) {
        if (text.size() > MaxSettingsLine) {
            return ignore(number, text, "longer than " + std::to_string(MaxSettingsLine));
        }
        if (!plainText(text)) return ignore(number, text, "not text");
        const std::string_view content = trimmed(text);
        if (content.empty() || content.front() == '#') {
            file.lines.push_back({std::string(text), -1});
            return;
        }
        const size_t equals = content.find('=');
        if (equals == content.npos) return ignore(number, text, "not 'key = value'");
        const std::string_view key = trimmed(content.substr(0, equals));
        const std::string_view value = trimmed(content.substr(equals + 1));
        const int kind = kindOf(key);
        if (kind < 0) {
            file.warnings.push_back("line " + std::to_string(number) + ": unknown setting '" +
                                    std::string(key.substr(0, QuotedLine)) + "'; kept");
            file.lines.push_back({std::string(text), -1});
            return;
        }
        if (seen[kind]) return ignore(number, text, std::string(Kinds[kind].key) + " given twice");
        Settings read = settings;
        if (!Kinds[kind].read(value, read)) {
            return ignore(number, text,
                          std::string(Kinds[kind].key) + " must be " + Kinds[kind].values);
        }
        settings = read;
        seen[kind] = true;
        file.lines.push_back({std::string(text), kind});
    }
};

}  // namespace

void readSettings(std::string_view text, Settings& settings, SettingsFile& file) {
    file = SettingsFile{};
    if (text.size() > MaxSettingsBytes) {
        file.warnings.push_back("larger than " + std::to_string(MaxSettingsBytes >> 10) +
                                " KB; not read");
        file.damaged = true;
        return;
    }
    Reading reading{settings, file};
    int number = 0;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        reading.line(++number, line);
    }
}

std::string settingsText(const SettingsFile& file, const Settings& settings) {
    std::string text;
    bool written[KindCount] = {};
    for (const SettingsFile::Line& line : file.lines) {
        if (line.setting >= 0 && line.setting < KindCount) {
            text += settingLine(line.setting, settings);
            written[line.setting] = true;
        } else {
            text += line.text;
        }
        text += '\n';
    }
    for (int kind = 0; kind < KindCount; ++kind) {
        if (!written[kind] && differsFromDefault(kind, settings)) {
            text += settingLine(kind, settings) + '\n';
        }
    }
    return text;
}
