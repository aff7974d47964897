// vesk_present_probe: starts a program on the X display in DISPLAY and
// measures it from outside, as a player's desktop sees it:
//   - launch to first frame: from starting the program to the first drawing
//     into its window that is not all black, in wall time and in the CPU
//     time the program spent to get there (which other jobs on the machine
//     do not stretch);
//   - CPU: the program's CPU time (every thread) per second over a stretch
//     of steady running, and the pictures it presented per second meanwhile,
//     counted as drawing operations on its window (X Damage). A program that
//     presents every frame shows its frame rate; the game sends nothing for
//     a frame that changed nothing;
//   - peak RSS: the program's high-water resident set (VmHWM) at the end.
// The window may be resized first, as a player would, before the stretch.
//
//   vesk_present_probe TITLE WIDTHxHEIGHT SECONDS PROGRAM [ARGUMENTS...]
//
// WIDTHxHEIGHT 0x0 keeps the window's own size; SECONDS 0 measures the
// launch alone. It prints one line:
//   first_frame_ms=.. first_frame_cpu_ms=.. cpu_ms_per_s=.. presents_per_s=.. peak_rss_kb=..
// and ends the program with SIGTERM. The program's own output is dropped.
// Exits 1 when something fails.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

extern char** environ;

namespace {

double nowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// CPU time of every thread of the process so far, in nanoseconds.
int64_t cpuNs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr) return -1;
    int64_t total = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        int64_t ran = 0;
        if (stat >> ran) total += ran;
    }
    closedir(folder);
    return total;
}

long peakRssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

bool hasTitle(Display* display, Window window, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

// Whether anything but black shows in the window.
bool showsPicture(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool drawn = false;
    for (int y = 0; y < attributes.height && !drawn; y += 2) {
        for (int x = 0; x < attributes.width && !drawn; x += 2) drawn = XGetPixel(image, x, y) != 0;
    }
    XDestroyImage(image);
    return drawn;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

struct Probe {
    Display* display = nullptr;
    int damageEvent = 0;
    Window window = 0;
    pid_t pid = -1;
};

// Waits for the next X event until the deadline; false at the deadline.
bool nextEvent(Probe& probe, XEvent& event, double deadlineMs) {
    while (XPending(probe.display) == 0) {
        if (nowMs() > deadlineMs) return false;
        usleep(500);
    }
    XNextEvent(probe.display, &event);
    return true;
}

bool isPresent(const Probe& probe, const XEvent& event) {
    if (event.type != probe.damageEvent + XDamageNotify) return false;
    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
    return damage.drawable == probe.window && !damage.more;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    if (argc < 5 || std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(
            stderr,
            "usage: vesk_present_probe TITLE WIDTHxHEIGHT SECONDS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const char* title = argv[1];
    const double seconds = std::atof(argv[3]);
    Probe probe;
    probe.display = XOpenDisplay(nullptr);
    int damageError = 0;
    if (probe.display == nullptr ||
        !XDamageQueryExtension(probe.display, &probe.damageEvent, &damageError)) {
        std::fprintf(stderr, "vesk_present_probe: no X display with the Damage extension\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(probe.display);
    XSelectInput(probe.display, root, SubstructureNotifyMask);
    XSync(probe.display, False);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const double launched = nowMs();
    const int spawned = posix_spawn(&probe.pid, argv[4], &quiet, nullptr, argv + 4, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "vesk_present_probe: cannot start %s\n", argv[4]);
        return 1;
    }
    const double giveUp = launched + 30000;
    XEvent event;
    double firstFrame = -1;
    while (firstFrame < 0 && nextEvent(probe, event, giveUp)) {
        // SDL makes its window afresh when it tries OpenGL: follow the new one.
        if (event.type == UnmapNotify && event.xunmap.window == probe.window) probe.window = 0;
        if (event.type == MapNotify && probe.window == 0 &&
            hasTitle(probe.display, event.xmap.window, title)) {
            probe.window = event.xmap.window;
            XDamageCreate(probe.display, probe.window, XDamageReportRawRectangles);
            if (showsPicture(probe.display, probe.window)) firstFrame = nowMs();
        } else if (isPresent(probe, event) && showsPicture(probe.display, probe.window)) {
            firstFrame = nowMs();
        }
    }
    const int64_t firstFrameCpu = cpuNs(probe.pid);
    if (firstFrame < 0) {
        std::fprintf(stderr, "vesk_present_probe: no picture from %s\n", argv[4]);
        kill(probe.pid, SIGKILL);
        return 1;
    }
    if (width > 0 && height > 0) {
        XMoveResizeWindow(probe.display, probe.window, 0, 0, static_cast<unsigned>(width),
                          static_cast<unsigned>(height));
        XSync(probe.display, False);
    }

    // A second to settle, then the steady stretch.
    int64_t cpuBefore = 0;
    int64_t cpuAfter = 0;
    long presents = 0;
    if (seconds > 0) {
        const double settled = nowMs() + 1000;
        while (nextEvent(probe, event, settled)) {
        }
        cpuBefore = cpuNs(probe.pid);
        const double end = nowMs() + seconds * 1000;
        while (nextEvent(probe, event, end)) presents += isPresent(probe, event) ? 1 : 0;
        cpuAfter = cpuNs(probe.pid);
    }
    const long peak = peakRssKb(probe.pid);

    kill(probe.pid, SIGTERM);
    int status = 0;
    waitpid(probe.pid, &status, 0);
    XCloseDisplay(probe.display);
    const double perSecond = seconds > 0 ? 1.0 / seconds : 0.0;
    std::printf(
        "first_frame_ms=%.0f first_frame_cpu_ms=%.0f cpu_ms_per_s=%.2f presents_per_s=%.2f "
        "peak_rss_kb=%ld\n",
        firstFrame - launched, static_cast<double>(firstFrameCpu) / 1e6,
        static_cast<double>(cpuAfter - cpuBefore) / 1e6 * perSecond,
        static_cast<double>(presents) * perSecond, peak);
    return cpuBefore < 0 || cpuAfter < 0 ? 1 : 0;
}
