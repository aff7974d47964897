// The replay tool's command line:
//     vesk_mirel_trace [--root DIR] [--frames N]
//                      [--input FILE | --replay FILE [--verify] [--pack DIR]]
#pragma once

#include <string>

struct TraceOptions {
    std::string root;    // empty: the current directory
    long frames = 6000;  // Play frames to run, at least 1
    bool framesGiven = false;
    std::string input;    // empty: every Play frame reads 0; "-": standard input
    std::string replay;   // a replay file to play instead of the input
    bool verify = false;  // with replay: one verdict line, no trace
    std::string pack;     // with replay: the stage pack it played; empty: the player's packs/
};

// False with a one-line reason in `error` for an unknown option, a missing
// value or a frame count that is not a positive whole number.
bool parseTraceOptions(int argc, char** argv, TraceOptions& options, std::string& error);
