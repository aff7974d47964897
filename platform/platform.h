// The one interface between the game and the machine: window, drawing, sound,
// input, clock and text files. Two backends implement it and are chosen at
// link time: `vesk_platform_sdl` (the real game) and `vesk_platform_headless`
// (tests and tools). The drawing, image, sound and file operations are shared
// by both (platform/common); each backend supplies the window, clock and input.
//
// Handles are plain integers. An image or sound handle of -1 means "none" and
// every operation does nothing with it; a file handle of 0 means "not open".
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// ---- Start and stop ------------------------------------------------------

void setWindowTitle(const char* title);
// Asks for a width x height surface with colourBits per pixel; refreshRate is
// wanted in full screen only. The back buffer is always 640 x 480 RGB565.
void setScreenMode(int width, int height, int colourBits, int refreshRate);
// 1 windowed, 0 full screen. Chosen before startLibrary.
void setWindowMode(int windowed);
// 0 on success, -1 on failure (then one line on stderr says why).
int startLibrary();
// Releases every image, sound, file and the window.
void endLibrary();
// Says `message` on stderr and, where a display exists, in a message box.
void showError(const char* title, const char* message);

// ---- Drawing -------------------------------------------------------------

// The colour key matched exactly on the 8-bit source pixels of images loaded
// from now on.
void setTransparentColour(int red, int green, int blue);
// All drawing goes to the 640 x 480 back buffer that flipScreen presents.
void drawToBackBuffer();
// Fills the back buffer with black.
void clearScreen();
// Presents the back buffer (waiting for the display's vertical blank where
// the display has one).
void flipScreen();
// While set, flipScreen calls `draw` just before presenting, to draw over the
// frame (the progress bar of a replay being watched); null: nothing.
void setFlipOverlay(void (*draw)(void* context), void* context);

// One handle, or -1 when the file is missing or unreadable.
int loadImage(const char* file);
// Cuts the image into `total` cells of cellWidth x cellHeight, `across` per
// row and `down` rows, filled into handles[0..total-1] row by row, left to
// right. Returns 0, or -1 with every handle set to -1 when the file is missing
// or unreadable.
int loadImageCells(const char* file, int total, int across, int down, int cellWidth, int cellHeight,
                   int* handles);
// The whole image with its top-left pixel at (x, y), clipped to the screen.
// transparent 1 leaves out colour-key pixels; 0 draws every pixel.
void drawImage(int x, int y, int handle, int transparent);
// Fills x from min(x1, x2) up to but not including max(x1, x2), and y
// likewise, clipped to the screen. filled 0 draws the outline of that range.
void drawBox(int x1, int y1, int x2, int y2, int colour, int filled);
// A colour value for drawBox (RGB565 in the low 16 bits).
int colourOf(int red, int green, int blue);
// The picture of a paused game: halves every colour of every pixel of the
// back buffer, then draws the image at (x, y) without its colour-key pixels,
// plainly whatever the blend mode; the blend mode stays as it was for what
// is drawn next.
void dimScreenUnder(int handle, int x, int y);
// Keeps a copy of the back buffer, and puts the kept copy back: a paused
// game's picture under a menu or a screen opened over it.
void keepScreen();
void restoreScreen();

constexpr int BlendNone = 0;
constexpr int BlendAdd = 2;
// BlendNone: plain drawing. BlendAdd: each drawn pixel adds its colour times
// strength / 255 (strength clamped to 0..255) to the pixel below, saturating.
void setBlend(int mode, int strength);
// The mode and strength setBlend left (strength as clamped): what a menu drawn
// plainly over a paused game puts back after it.
void currentBlend(int& mode, int& strength);

// ---- Sound ---------------------------------------------------------------

// The whole sound (WAV or Ogg Vorbis) decoded into memory with `copies`
// playback copies used in turn. -1 when the file is missing or unreadable.
int loadSound(const char* file, int copies);
// Volume 0..255, kept for later plays. Attenuation in hundredths of a dB:
// 5000 * log10(volume / 255), truncated, never below -10000.
void setSoundVolume(int volume, int handle);
// The attenuation that setSoundVolume applies, in hundredths of a decibel.
int volumeToAttenuation(int volume);
// The mixer's volume groups, each with a level that the player sets: a sound
// given to a group plays at its volume times level / levels, truncated, and
// a level changed reaches every sound of the group at once, playing or not.
// The levels outlast endLibrary; each starts at 1 / 1.
constexpr int MusicGroup = 0;
constexpr int EffectsGroup = 1;
void setGroupSoundVolume(int group, int volume, int handle);
void setGroupLevel(int group, int level, int levels);

constexpr int PlayOnce = 1;
constexpr int PlayLoop = 3;
// Plays the next copy of the sound in the background, once or looped. With
// fromStart 1 the copy starts from its beginning, restarting it if it sounds.
void playSound(int handle, int type, int fromStart);
// 1 while any copy sounds, 0 when none does, -1 for an invalid handle.
int soundPlaying(int handle);
// Silences every copy.
void stopSound(int handle);
// 1 holds every sound where it is (nothing is heard, nothing moves on,
// soundPlaying stays as it was); 0 lets them go on.
void pauseSounds(int paused);

// ---- Input, clock and window ---------------------------------------------

constexpr int PadDown = 0x1;
constexpr int PadLeft = 0x2;
constexpr int PadRight = 0x4;
constexpr int PadUp = 0x8;
constexpr int PadStart = 0x10;
// Keyboard together with the first game pad, as the Pad* bits.
int readPad();

constexpr int KeyEscape = 1;
constexpr int KeySpace = 2;
constexpr int KeyPeriod = 3;
constexpr int KeyHome = 4;
constexpr int KeyLeft = 5;
constexpr int KeyRight = 6;
constexpr int Key1 = 7;
constexpr int Key2 = 8;
constexpr int Key4 = 9;
constexpr int Key0 = 10;
constexpr int KeyPause = 11;  // a pause key or the pad's pause button
constexpr int KeyS = 12;
constexpr int KeyR = 13;
// The browser page's menu button (touch): opens the pause menu in play
// whatever Escape does, and goes back where Escape does in a menu or screen
// and where Backspace does in the editor; never quits. No key gives it.
constexpr int KeyMenu = 14;
// The Title's offer of the editor, and the editor's own keys.
constexpr int KeyE = 20;
constexpr int KeyW = 21;
constexpr int KeyV = 22;
constexpr int KeyM = 23;
constexpr int KeyF = 24;
constexpr int KeyX = 25;
constexpr int KeyU = 26;
constexpr int KeyY = 27;
constexpr int KeyT = 28;
constexpr int KeyReturn = 29;
constexpr int KeyBackspace = 30;
// 1 while the key is held; in the browser also while the page's touch
// control standing for it is held (web/touch_controls.js).
int keyDown(int key);

// The mouse over the game's 640 x 480 picture, in its pixels, however the
// window scales it: x and y are -1 while the pointer is outside the picture
// or the window. buttons holds the MouseLeft and MouseRight bits held.
constexpr int MouseLeft = 0x1;
constexpr int MouseRight = 0x2;
struct MouseState {
    int x;
    int y;
    int buttons;
};
MouseState readMouse();

// The player's keys, in this order: the four directions and Start (the Pad*
// bits readPad gives) and Pause (keyDown(KeyPause)).
constexpr int BindUp = 0;
constexpr int BindDown = 1;
constexpr int BindLeft = 2;
constexpr int BindRight = 3;
constexpr int BindStart = 4;
constexpr int BindPause = 5;
// Binds at most two keys to one of them by SDL's scancode names ("Left",
// "A", "Keypad 4": the key at that place of a US keyboard); "" for none.
// False, and the key left unbound, for a name SDL does not know. Until
// called: Up / Keypad 8, Down / Keypad 2, Left / Keypad 4, Right / Keypad 6,
// Z, P. The headless backend has no keyboard: its keys are scripted
// (platform/headless.h), and bindings change nothing there.
bool bindKeys(int action, const char* first, const char* second);
// The game pad's buttons for Start and Pause by SDL's game controller
// button names ("a", "back"); false for a name SDL does not know (that
// button keeps its default: a, back).
bool bindPadButtons(const char* start, const char* pause);
// The SDL scancode name of the key pressed last since the last call ("Left",
// "A"), or "" when none was: the key a player chooses to bind. A key held
// down and repeating counts once.
std::string takePressedKey();
// The SDL game controller button name of the pad's button pressed last since
// the last call ("start", "b"), or "": a plain joystick's buttons have none.
std::string takePressedPadButton();
// The path of the last file dropped on the window since the last call, or
// "" (the headless backend never has one).
std::string takeDroppedFile();
// The editor asked for from outside the game before its next Title (the
// browser page's "Edit" of a shared stage, platform/web_page.h): the next
// takeEditorRequest is true, once. Nothing on the desktop asks for it.
void askForEditor();
bool takeEditorRequest();
// While a source is set, readPad returns what it gives instead of the
// keyboard's and the pad's bits (a replay being watched); null gives the
// player the pad back.
void setPadSource(int (*source)(void* context), void* context);

// A millisecond clock.
int milliseconds();
// How fast the clock goes (a replay watched at another speed). 1: real time,
// as at start. 2 to 4: the clock, waits and sounds go that many times as fast
// (sounds heard higher), and the window shows at most one picture per 16 ms
// of real time. 0: the clock moves only by what the game waits, and at once;
// sounds are silent and move with that clock. Other values mean 1. The
// headless clock is virtual at every rate.
void setClockRate(int rate);
// The window's size in a window: `scale` times 640 x 480, at most the largest
// whole step the desktop holds; 0 (fit) is that largest step. Kept while in
// full screen for the window coming back; before startLibrary, the window
// opens at it.
void setWindowScale(int scale);
// 1 full screen, 0 a window, at once (before startLibrary as setWindowMode).
void setFullScreen(int on);
// 1 while in full screen (the player's Alt+Enter included), else 0.
int fullScreen();
// Returns after ms milliseconds, handling window messages meanwhile.
void wait(int ms);
// Handles the window's messages: 0 normally, -1 once the window has been
// closed or a quit arrived, or while a file dropped on it waits to be taken. While the window is
// inactive it does not return until it is active again or closed.
int processMessages();

}  // namespace platform
