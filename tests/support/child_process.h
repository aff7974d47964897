// Runs another program for a test: its working folder and environment
// chosen, its standard input written, its standard output read line by
// line, its standard error kept, its exit awaited.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace test_support {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Kills the program if it still runs.
    ~ChildProcess();

    // Starts `arguments` (the program first, found on PATH unless a path) in
    // `folder` (empty: this process's working folder) with this process's
    // environment, less the variables named in `removed`, plus the
    // "NAME=value" entries of `added` (and LeakReportOnly, unless `added`
    // sets LSAN_OPTIONS; FullUnwinding is added to ASAN_OPTIONS unless they
    // choose fast_unwind_on_malloc). Its
    // standard input stays open for writeInput until closeInput. False when
    // it cannot start.
    bool start(const std::vector<std::string>& arguments,
               const std::vector<std::string>& added = {},
               const std::vector<std::string>& removed = {}, const std::string& folder = {});
    // False when the program no longer reads its input.
    bool writeInput(const std::string& text);
    // The program reads the end of its input from now on.
    void closeInput();
    // The next line of standard output, without its line feed; false at the
    // end of the output or when none comes within timeoutMs.
    bool readLine(std::string* line, int timeoutMs);
    // Everything still to come on standard output and standard error, read
    // side by side until both end; false when that takes past timeoutMs.
    bool readToEnd(std::string* output, std::string* errors, int timeoutMs);
    // The exit status (0..255) once the program has ended; -1 when it was
    // ended by a signal, or killed because it ran past timeoutMs;
    // SanitizerFaultStatus when its sanitizers reported a fault of its own
    // (sanitizer_report.h), whatever status it ended with.
    int waitForExit(int timeoutMs);
    // Sends the program the signal (SIGTERM, SIGKILL) and waits until it has
    // ended.
    void stop(int signalNumber);
    // Everything the program wrote to standard error (after it has ended).
    // Asked again, the same text.
    std::string errorOutput();
    // The running program's process id; -1 before it starts and once it ended.
    pid_t id() const { return pid; }

private:
    pid_t pid = -1;
    int input = -1;
    int output = -1;
    int error = -1;
    std::string pending;
    std::string errorsRead;  // standard error read so far

    void readErrorsWaiting();
};

struct Finished {
    int status;                      // exit status; -1 as for waitForExit
    std::vector<std::string> lines;  // standard output
    std::string errors;              // standard error
};

// Runs the program to its end with `input` on its standard input (small: it
// is written before the output is read).
Finished runProgram(const std::vector<std::string>& arguments, const std::string& input = {},
                    const std::string& folder = {}, int timeoutMs = 600000);

// True when `tool` is found on PATH.
bool toolFound(const std::string& tool);

}  // namespace test_support
