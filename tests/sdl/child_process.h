// Runs another program for a test: its environment changed, its standard
// output read line by line, its standard error kept, its exit awaited.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace sdl_test {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Kills the program if it still runs.
    ~ChildProcess();

    // Starts `arguments` (the program first, found on PATH unless a path) with this process's
    // environment, less the variables named in `removed`, plus the
    // "NAME=value" entries of `added`. False when it cannot start.
    bool start(const std::vector<std::string>& arguments, const std::vector<std::string>& added,
               const std::vector<std::string>& removed);
    // The next line of standard output, without its line feed; false at the
    // end of the output or when none comes within timeoutMs.
    bool readLine(std::string* line, int timeoutMs);
    // The exit status (0..255) once the program has ended; -1 when it was
    // ended by a signal, or killed because it ran past timeoutMs.
    int waitForExit(int timeoutMs);
    // Everything the program wrote to standard error (after it has ended).
    std::string errorOutput();
    // The running program's process id; -1 before it starts and once it ended.
    pid_t id() const { return pid; }

private:
    pid_t pid = -1;
    int output = -1;
    int error = -1;
    std::string pending;
};

}  // namespace sdl_test
