/*
 * Finds a key's names by searching a small table from the top; the first row with the key decides.
 */
#include "platform/key_names.h"

#include "platform/platform.h"

namespace platform {

namespace {

// Both names are filled in on every row, so keyName never returns a null pointer.
struct KeyNames {
    int key;
    const char* names[2];
};

constexpr KeyNames Names[] = {
    {KeyEscape, {"Escape", ""}},
    {KeySpace, {"Space", ""}},
    {KeyPeriod, {".", ""}},
    {KeyHome, {"Home", ""}},
    {KeyLeft, {"Left", ""}},
    {KeyRight, {"Right", ""}},
    {Key1, {"1", ""}},
    {Key2, {"2", ""}},
    {Key4, {"4", ""}},
    {Key0, {"0", ""}},
    {KeyS, {"S", ""}},
    {KeyR, {"R", ""}},
    {KeyE, {"E", ""}},
    {KeyW, {"W", ""}},
    {KeyV, {"V", ""}},
    {KeyM, {"M", ""}},
    {KeyF, {"F", ""}},
    {KeyX, {"X", ""}},
    {KeyU, {"U", ""}},
    {KeyY, {"Y", ""}},
    {KeyT, {"T", ""}},
    {KeyReturn, {"Return", "Keypad Enter"}},
    {KeyBackspace, {"Backspace", ""}},
};

}  // namespace

const char* keyName(int key, int which) {
    // Guards the array index below: for KeyReturn, 0 gives "Return" and 1 gives "Keypad Enter".
    if (which < 0 || which > 1) return "";
    for (const KeyNames& names : Names) {
        if (names.key == key) return names.names[which];
    }
    return "";
}

}  // namespace platform
