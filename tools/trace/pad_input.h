// The pad bits of the replay's Play frames: whitespace-separated decimal
// integers 0..31, the k-th for the k-th Play frame, 0 after the last one.
// From a file they are all read before the run; from standard input ("-")
// each is read only when its frame needs it, so a program at the other end
// of a pipe can answer the line just printed. An integer on standard input is
// complete once whitespace (such as its line's end) follows it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct PadInput {
    std::vector<int> values;  // read from a file
    size_t next = 0;
    std::FILE* stream = nullptr;  // standard input in lockstep
    bool failed = false;
    std::string error;
};

// Sets up the input named on the command line (empty: none). False with a
// one-line reason when the file cannot be read or holds something other than
// pad bits.
bool openPadInput(const std::string& name, PadInput& input);
// The next Play frame's bits. A bad value on standard input marks the input
// failed (with its reason) and gives 0.
int nextPadBits(PadInput& input);
