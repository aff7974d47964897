// Judges what a program's sanitizers wrote on its standard error. A memory
// error, undefined behaviour, or a leak of memory that the program's own
// code allocated is the program's fault. Memory that a library keeps to the
// end (SDL, X11, Mesa, ALSA, PulseAudio, dbus, or a library one of them
// loaded and unloaded again) is not: which of it is kept depends on the
// machine's library versions, not on the game.
#pragma once

#include <string>

namespace test_support {

// The exit status a program is given when its sanitizers reported a fault of
// its own (the status LeakSanitizer gives on its own).
constexpr int SanitizerFaultStatus = 23;

// The environment entry that lets a leak report through without changing
// the program's exit status, so that the report can be judged here. It also
// keeps AddressSanitizer's errors from changing the status: they are found
// in the report instead.
inline const char* const LeakReportOnly = "LSAN_OPTIONS=exitcode=0";

// True when `errors` holds a sanitizer report of a fault of the program's
// own. A leak is the program's own when the first frame of its allocation
// stack, past the sanitizer's allocator and the C++ library's templates, is
// in a file of this source tree or a module of this build.
bool reportsOwnFault(const std::string& errors);

}  // namespace test_support
