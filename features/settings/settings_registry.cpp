// The table of settings. A value comes from outside (settings.txt): each
// reader checks it character by character against its range before keeping
// anything.
#include "features/settings/settings_registry.h"

#include "game/decimal.h"
#include "game/text_lines.h"

namespace {

constexpr size_t MaxKeyName = 32;
constexpr size_t MaxButtonName = 20;

// A key name as SDL spells them: printable ASCII ("Left", "Keypad 8", ",").
bool keyName(std::string_view name) {
    // Spaces inside a name are allowed. Bytes above 0x7e fail whether char is signed or not: as
    // negative numbers they fall below 0x20.
    if (name.empty() || name.size() > MaxKeyName) return false;
    for (const char c : name) {
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

// One name, or two separated by ", " (the comma key itself is ",": the
// separator is the first ", " after the first character).
bool keyNames(std::string_view value, std::string (&keys)[KeysPerAction]) {
    // Starting at 1 lets the comma key come first: ",, A" splits at place 1 into "," and "A".
    const size_t comma = value.size() > 1 ? value.find(", ", 1) : std::string_view::npos;
    const std::string_view first = comma == value.npos ? value : trimmed(value.substr(0, comma));
    const std::string_view second = comma == value.npos ? "" : trimmed(value.substr(comma + 2));
    if (!keyName(first) || (comma != value.npos && !keyName(second))) return false;
    // "A, B, C" splits at its first separator, which leaves "B, C" as the second name. The keys
    // are stored only after this last test, so a refused value changes neither of them.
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

// `least` and `most` are both allowed values. `value` is set only when the number is in range, so
// a refused one leaves the setting as it was.
bool wholeNumber(std::string_view text, int least, int most, int& value) {
    int64_t number = 0;
    if (!parseDecimal(text, 2, number) || number < least || number > most) return false;
    value = static_cast<int>(number);
    return true;
}

// The match is exact, capitals included: "On" is not "on". `value` changes only on a match.
template <typename T>
bool oneOf(std::string_view text, std::string_view a, T aValue, std::string_view b, T bValue,
           T& value) {
    if (text != a && text != b) return false;
    value = text == a ? aValue : bValue;
    return true;
}

// The action is a template argument, not a parameter, so that each action gets a plain function of
// the same shape as the other entries' readers; a lambda capturing the action could not become a
// function pointer.
template <int action>
bool readKeys(std::string_view value, Settings& settings) {
    return keyNames(value, settings.keys[action]);
}
template <int action>
std::string writeKeys(const Settings& settings) {
    const std::string(&keys)[KeysPerAction] = settings.keys[action];
    // Joined with the same ", " that keyNames splits at, so what is written reads back as the same
    // two names.
    return keys[1].empty() ? keys[0] : keys[0] + ", " + keys[1];
}

// Volumes stop at either end, unlike the window scale, which goes round.
int clampVolume(int volume) { return volume < 0 ? 0 : volume > MaxVolume ? MaxVolume : volume; }

// 1, 2, ... MaxWindowScale, FIT, then 1 again (and back).
int nextScale(int scale, int step) {
    // Scales are counted as places from 0: scale 1 is place 0, and FIT comes after the largest
    // scale. With a MaxWindowScale of 8 there are 9 places: from 8 (place 7) a step of 1 gives
    // place 8, FIT, and one more gives 9 % 9 = 0, scale 1.
    const int places = MaxWindowScale + 1;  // FIT is the last place
    const int place = scale == WindowScaleFit ? MaxWindowScale : scale - 1;
    // `places` is added because % keeps the sign in C++: back from scale 1 is -1, which becomes 8
    // and so FIT, not a negative place.
    const int next = ((place + step) % places + places) % places;
    return next == MaxWindowScale ? WindowScaleFit : next + 1;
}

constexpr const char* KeyValues = "one or two key names, as 'Left, A'";
constexpr const char* KeysDescribed = "one or two SDL key names, separated by `, ` (`Left, A`)";
constexpr const char* ButtonDescribed =
    "an SDL game controller button name (`a`, `start`, `back`, `leftshoulder`)";
constexpr const char* VolumeDescribed = "0 to 10; 10 plays the sounds as made";

// The two nulls at the end are the row's shown text and its step, which only rows of kind Steps
// have here. A caller must look at `row` before calling either.
template <int action>
constexpr SettingEntry keysEntry(const char* key, const char* label) {
    return {key,     KeyValues,        KeysDescribed,     nullptr,
            label,   SettingRow::Keys, &readKeys<action>, &writeKeys<action>,
            nullptr, nullptr};
}

}  // namespace

// An entry's place is the number the rest of the code knows it by: settingNamed returns it and the
// settings file's lines hold it. It is also the order in which settingsText adds settings that had
// no line. What an entry writes must be something its own reader takes, or the saved file would be
// refused at the next start.
constexpr SettingEntry SettingEntries[SettingCount] = {
    keysEntry<0>("key_up", "UP"),
    keysEntry<1>("key_down", "DOWN"),
    keysEntry<2>("key_left", "LEFT"),
    keysEntry<3>("key_right", "RIGHT"),
    keysEntry<4>("key_start", "START"),
    keysEntry<5>("key_pause", "PAUSE"),
    {"pad_start", "a controller button name, as 'a'", ButtonDescribed, nullptr, "PAD START",
     SettingRow::PadButton,
     [](std::string_view v, Settings& s) { return buttonName(v, s.padStart); },
     [](const Settings& s) { return s.padStart; }, nullptr, nullptr},
    {"pad_pause", "a controller button name, as 'back'", ButtonDescribed, nullptr, "PAD PAUSE",
     SettingRow::PadButton,
     [](std::string_view v, Settings& s) { return buttonName(v, s.padPause); },
     [](const Settings& s) { return s.padPause; }, nullptr, nullptr},
    {"music_volume", "0 to 10", VolumeDescribed, nullptr, "MUSIC VOLUME", SettingRow::Steps,
     [](std::string_view v, Settings& s) { return wholeNumber(v, 0, MaxVolume, s.musicVolume); },
     [](const Settings& s) { return std::to_string(s.musicVolume); },
     [](const Settings& s, bool) { return std::to_string(s.musicVolume); },
     [](Settings& s, int step, bool) { s.musicVolume = clampVolume(s.musicVolume + step); }},
    {"effects_volume", "0 to 10", VolumeDescribed, nullptr, "EFFECTS VOLUME", SettingRow::Steps,
     [](std::string_view v, Settings& s) { return wholeNumber(v, 0, MaxVolume, s.effectsVolume); },
     [](const Settings& s) { return std::to_string(s.effectsVolume); },
     [](const Settings& s, bool) { return std::to_string(s.effectsVolume); },
     [](Settings& s, int step, bool) { s.effectsVolume = clampVolume(s.effectsVolume + step); }},
    {"window_scale", "1 to 8 or 'fit'", "1 to 8, or `fit`", nullptr, "WINDOW SCALE",
     SettingRow::Steps,
     [](std::string_view v, Settings& s) {
         // The word is tried before the number, since WindowScaleFit is not reached by any number
         // the file may give.
         if (v == "fit") {
             s.windowScale = WindowScaleFit;
             return true;
         }
         return wholeNumber(v, 1, MaxWindowScale, s.windowScale);
     },
     [](const Settings& s) {
         return s.windowScale == WindowScaleFit ? std::string("fit")
                                                : std::to_string(s.windowScale);
     },
     [](const Settings& s, bool) {
         if (s.windowScale == WindowScaleFit) return std::string("FIT");
         // Built in steps: GCC 12 warns falsely of overlapping copies in
         // "literal" + std::string.
         std::string steps = "X";
         steps += std::to_string(s.windowScale);
         return steps;
     },
     [](Settings& s, int step, bool) { s.windowScale = nextScale(s.windowScale, step); }},
    {"full_screen", "'on' or 'off'", "`on` or `off`",
     "each program's own: `Vesk_Mirel` windowed, `Vesk_Mirel_full` full screen", "FULL SCREEN",
     SettingRow::Steps,
     [](std::string_view v, Settings& s) {
         // The file can say only on or off. The third value, ProgramsOwn, would be written as
         // "off", so settingsText adds no line for it while it is unchanged.
         return oneOf(v, "on", FullScreen::On, "off", FullScreen::Off, s.fullScreen);
     },
     [](const Settings& s) { return std::string(s.fullScreen == FullScreen::On ? "on" : "off"); },
     [](const Settings&, bool fullScreenNow) { return std::string(fullScreenNow ? "ON" : "OFF"); },
     [](Settings& s, int, bool fullScreenNow) {
         // Flips what the window shows now, not the stored value, which may still be ProgramsOwn
         // and so says neither. With two values the direction of the step makes no difference.
         s.fullScreen = fullScreenNow ? FullScreen::Off : FullScreen::On;
     }},
    {"escape", "'quit' or 'menu'", "`quit` (held, it ends the program) or `menu`", nullptr,
     "ESCAPE", SettingRow::Steps,
     [](std::string_view v, Settings& s) {
         return oneOf(v, "quit", EscapeKey::Quits, "menu", EscapeKey::OpensMenu, s.escape);
     },
     [](const Settings& s) { return std::string(s.escape == EscapeKey::Quits ? "quit" : "menu"); },
     [](const Settings& s, bool) {
         return std::string(s.escape == EscapeKey::Quits ? "HELD: QUIT" : "PAUSE MENU");
     },
     [](Settings& s, int, bool) {
         s.escape = s.escape == EscapeKey::Quits ? EscapeKey::OpensMenu : EscapeKey::Quits;
     }},
    {"high_score", "'kept' or 'session'",
     "`kept` (between runs, in `scores.txt`) or `session` (from 0 at every start)", nullptr,
     nullptr, SettingRow::None,
     [](std::string_view v, Settings& s) {
         // This setting is changed in the file alone: its label, shown text and step are null and
         // its row is None.
         return oneOf(v, "kept", true, "session", false, s.keepHighScore);
     },
     [](const Settings& s) { return std::string(s.keepHighScore ? "kept" : "session"); }, nullptr,
     nullptr},
};

// Each entry given: one left out would be an entry of nulls.
static_assert(SettingEntries[SettingCount - 1].key != nullptr);
// The key settings come first, in the actions' order: a key setting's place
// is its action.
static_assert([] {
    // applyPlayerSettings counts on this when it names an action's setting in a warning by
    // SettingEntries[action].
    for (int action = 0; action < ActionCount; ++action) {
        if (SettingEntries[action].row != SettingRow::Keys) return false;
    }
    // The entry just after them must be of another kind, so a key setting added without its action
    // stops the build.
    return SettingEntries[ActionCount].row != SettingRow::Keys;
}());

// The match is exact, capitals included. The -1 for an unknown or empty key is also what a
// settings file line holds when it sets nothing known.
int settingNamed(std::string_view key) {
    for (int i = 0; i < SettingCount; ++i) {
        if (key == SettingEntries[i].key) return i;
    }
    return -1;
}
