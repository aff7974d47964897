// The names of the keys keyDown reads as they are (platform/platform.h's
// Key* but KeyPause, whose keys the player binds), as SDL names the
// scancodes and as a key bound by name is given: "W", "Space", ".". The SDL
// backend finds its scancodes by them; the Settings screen compares a key a
// player binds with them.
#pragma once

namespace platform {

// Every Key* value of platform.h is below this.
constexpr int KeyValues = 32;

// `which` is 0 or 1: KeyReturn's second name is "Keypad Enter"; every other
// key has one. "" for none, and for a value that is no such key.
const char* keyName(int key, int which);

}  // namespace platform
