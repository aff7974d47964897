// Judges what a program's sanitizers wrote on its standard error. A memory
// error, undefined behaviour, or a leak whose allocation stack reaches the
// program's own code is the program's fault, whichever library made the
// memory: a surface SDL made for us, a libpng struct, a decoder. Memory that
// a library keeps by design from a start-up call of ours to the end
// (sanitizer_report.cpp lists those calls and why), or that a library
// allocates on its own without our code on the stack, is not.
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

// What a program needs in ASAN_OPTIONS for its allocation stacks to be
// judged: full unwinding, through libraries built without frame pointers,
// so that a stack allocated in SDL or libpng reaches the caller in our code.
inline const char* const FullUnwinding = "fast_unwind_on_malloc=0";

// True when `errors` holds a sanitizer report of a fault of the program's
// own. A leak is the program's own when a frame of its allocation stack is
// in a file of this source tree or a module of this build, unless the
// nearest such frame is one of the library's start-up calls listed in
// sanitizer_report.cpp.
bool reportsOwnFault(const std::string& errors);

}  // namespace test_support
