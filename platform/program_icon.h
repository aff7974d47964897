// The picture a program's window shows as its icon on desktops that show
// one. A program calls this before runGame; the backend that opens a window
// (sdl) provides it. On Windows the window takes the program's own icon
// resource instead.
#pragma once

namespace platform {

// A PNG file in memory, kept (not copied) for the window that startLibrary
// opens. A picture that cannot be read leaves the desktop's default icon.
void setProgramIcon(const unsigned char* png, int size);

}  // namespace platform
