#include "tools/trace/trace_options.h"

#include <climits>
#include <cstring>

namespace {

// A whole number 1..INT_MAX written in decimal digits alone.
bool parseFrameCount(const char* text, long& frames) {
    if (*text == '\0') {
        return false;
    }
    long value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') {
            return false;
        }
        value = value * 10 + (*c - '0');
        if (value > INT_MAX) {
            return false;
        }
    }
    if (value < 1) {
        return false;
    }
    frames = value;
    return true;
}

}  // namespace

bool parseTraceOptions(int argc, char** argv, TraceOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        const bool known = std::strcmp(option, "--root") == 0 ||
                           std::strcmp(option, "--frames") == 0 ||
                           std::strcmp(option, "--input") == 0;
        if (!known) {
            error = std::string("unknown argument '") + option + "'";
            return false;
        }
        if (i + 1 >= argc) {
            error = std::string(option) + " needs a value";
            return false;
        }
        const char* value = argv[++i];
        if (std::strcmp(option, "--root") == 0) {
            options.root = value;
        } else if (std::strcmp(option, "--input") == 0) {
            options.input = value;
        } else if (!parseFrameCount(value, options.frames)) {
            error = std::string("--frames needs a whole number from 1, not '") + value + "'";
            return false;
        }
    }
    return true;
}
