#include "tests/sdl/virtual_screen.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstring>

#include <unistd.h>

namespace sdl_test {
namespace {

constexpr int ServerStartMs = 20000;

// The title is compared byte for byte, whether the window names itself in
// Latin-1 or in UTF-8 (as SDL's message box does).
Window findNamed(Display* display, Window parent, const char* title) {
    XTextProperty name{};
    if (XGetWMName(display, parent, &name) != 0 && name.value != nullptr) {
        const bool same = name.format == 8 && name.nitems == std::strlen(title) &&
                          std::memcmp(name.value, title, name.nitems) == 0;
        XFree(name.value);
        if (same) {
            return parent;
        }
    }
    Window root;
    Window up;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            found = findNamed(display, children[i], title);
        }
        XFree(children);
    }
    return found;
}

// Windows come and go while the tests walk the tree (SDL may make its window
// afresh for its renderer), so a request on a vanished window fails only that
// request. Xlib's own handler would exit the test, leaving the program and
// Xvfb running.
int ignoreVanishedWindow(Display*, XErrorEvent*) { return 0; }

int channelOf(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        ++shift;
    }
    return static_cast<int>((pixel & mask) >> shift);
}

}  // namespace

VirtualScreen::~VirtualScreen() {
    if (display != nullptr) {
        XCloseDisplay(display);
    }
    // Xvfb removes its lock file and socket when asked to end.
    server.stop(SIGTERM);
}

// Our own connection closes first: Xlib ends the process that uses a
// connection whose server has gone.
void VirtualScreen::killServer() {
    if (display != nullptr) {
        XCloseDisplay(display);
        display = nullptr;
    }
    server.stop(SIGKILL);
}

// Xvfb writes its display number to its standard output (-displayfd 1) once
// it accepts clients.
bool VirtualScreen::start(int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string number;
    if (!server.start(
            {"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}) ||
        !server.readLine(&number, ServerStartMs) || number.empty()) {
        return false;
    }
    displayName = ":" + number;
    XSetErrorHandler(ignoreVanishedWindow);
    display = XOpenDisplay(displayName.c_str());
    return display != nullptr;
}

Window VirtualScreen::findWindow(const char* title, int timeoutMs) {
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        const Window found = findNamed(display, DefaultRootWindow(display), title);
        if (found != 0) {
            return found;
        }
        usleep(50000);
    }
    return 0;
}

void VirtualScreen::windowOrigin(Window window, int* x, int* y) {
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, x, y, &child);
}

void VirtualScreen::moveAndResize(Window window, int x, int y, int width, int height) {
    XMoveResizeWindow(display, window, x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    XSync(display, False);
}

void VirtualScreen::askToClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

std::vector<uint32_t> VirtualScreen::grab(int x, int y, int width, int height) {
    std::vector<uint32_t> pixels;
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, row);
            pixels.push_back(static_cast<uint32_t>(channelOf(pixel, image->red_mask) << 16 |
                                                   channelOf(pixel, image->green_mask) << 8 |
                                                   channelOf(pixel, image->blue_mask)));
        }
    }
    XDestroyImage(image);
    return pixels;
}

}  // namespace sdl_test
