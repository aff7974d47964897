// The picture the game's window shows as its icon on desktops that show one.
// (On Windows the window takes the program's own icon resource instead.)
#pragma once

namespace platform::sdl {

// A PNG file in memory, kept (not copied) for the window that startLibrary
// opens. A picture that cannot be read leaves the desktop's default icon.
void setProgramIcon(const unsigned char* png, int size);

}  // namespace platform::sdl
