// Reading and writing settings.txt. The text comes from outside: it is
// looked at line by line, each line capped before anything is kept, values
// checked against their ranges character by character (by the table's
// readers, settings_registry.cpp), so no file makes the reader allocate much
// more than the file, read out of bounds or overflow.
#include "features/settings/settings_file.h"
#include "game/text_lines.h"

namespace {

// How much of an ignored line its comment repeats.
constexpr size_t QuotedLine = 80;

bool plainText(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) return false;
    }
    return true;
}

// A setting is written when its line exists or it differs from its default
// (full_screen only once set: its default is each program's own mode).
bool differsFromDefault(int kind, const Settings& settings) {
    if (std::string_view(SettingEntries[kind].key) == "full_screen") {
        return settings.fullScreen != FullScreen::ProgramsOwn;
    }
    const Settings defaults;
    return SettingEntries[kind].write(settings) != SettingEntries[kind].write(defaults);
}

std::string settingLine(int kind, const Settings& settings) {
    return std::string(SettingEntries[kind].key) + " = " + SettingEntries[kind].write(settings);
}

struct Reading {
    Settings& settings;
    SettingsFile& file;
    bool seen[SettingCount] = {};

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
        const int kind = settingNamed(key);
        if (kind < 0) {
            file.warnings.push_back("line " + std::to_string(number) + ": unknown setting '" +
                                    std::string(key.substr(0, QuotedLine)) + "'; kept");
            file.lines.push_back({std::string(text), -1});
            return;
        }
        if (seen[kind])
            return ignore(number, text, std::string(SettingEntries[kind].key) + " given twice");
        Settings read = settings;
        if (!SettingEntries[kind].read(value, read)) {
            return ignore(
                number, text,
                std::string(SettingEntries[kind].key) + " must be " + SettingEntries[kind].values);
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
    bool written[SettingCount] = {};
    for (const SettingsFile::Line& line : file.lines) {
        if (line.setting >= 0 && line.setting < SettingCount) {
            text += settingLine(line.setting, settings);
            written[line.setting] = true;
        } else {
            text += line.text;
        }
        text += '\n';
    }
    for (int kind = 0; kind < SettingCount; ++kind) {
        if (!written[kind] && differsFromDefault(kind, settings)) {
            text += settingLine(kind, settings) + '\n';
        }
    }
    return text;
}
