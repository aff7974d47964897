/*
 * Starts a program with posix_spawnp over three pipes, then feeds it, reads it and collects its
 * exit status. A pid above 0 stands for a child not yet reaped, and a descriptor of -1 for a pipe
 * end that is not open. Output read past a line feed waits in pending, which readLine and
 * readToEnd use up before anything new. Standard error gathers in errorsRead, whichever method
 * reads it, because waitForExit searches that text for sanitizer reports. runProgram shows the
 * full order of calls: start, writeInput, closeInput, readToEnd, waitForExit.
 */
#include "tests/support/child_process.h"

#include "tests/support/sanitizer_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace test_support {
namespace {

// Milliseconds on the monotonic clock, which setting the system's time does not move, so deadlines
// built on it hold. 2 s and 345678901 ns give 2345.
int64_t nowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// Cuts at the first '=', so "ASAN_OPTIONS=a=1" gives ASAN_OPTIONS; an entry without '=' comes back
// whole.
std::string variableName(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The caller's ASAN_OPTIONS, else this process's, with full unwinding unless
// the caller chose the unwinding itself.
std::string withFullUnwinding(const std::vector<std::string>& added) {
    std::string options;
    for (const std::string& entry : added) {
        // With several such entries the last one wins.
        if (variableName(entry) == "ASAN_OPTIONS") options = entry.substr(entry.find('=') + 1);
    }
    // An empty value counts as no choice, so this process's own options are used then too.
    if (options.empty() && std::getenv("ASAN_OPTIONS") != nullptr) {
        options = std::getenv("ASAN_OPTIONS");
    }
    if (options.find("fast_unwind_on_malloc=") != std::string::npos)
        return "ASAN_OPTIONS=" + options;
    return "ASAN_OPTIONS=" + (options.empty() ? "" : options + ":") + FullUnwinding;
}

// The environment given, with the leak report judged by waitForExit unless
// the caller chose the leak checker's options, and the allocation stacks
// unwound in full for that judgement.
std::vector<std::string> changedEnvironment(std::vector<std::string> added,
                                            const std::vector<std::string>& removed) {
    const bool leakOptionsChosen =
        std::any_of(added.begin(), added.end(),
                    [](const std::string& entry) { return variableName(entry) == "LSAN_OPTIONS"; });
    if (!leakOptionsChosen) {
        added.emplace_back(LeakReportOnly);
    }
    // Must come before the erase below, since it reads the entry that is erased there; the merged
    // one then takes its place.
    const std::string unwinding = withFullUnwinding(added);
    std::erase_if(added,
                  [](const std::string& entry) { return variableName(entry) == "ASAN_OPTIONS"; });
    added.push_back(unwinding);
    // Variables that are set anew are left out of the inherited ones like the removed ones, so
    // that an old value cannot stand before the new one in the list.
    std::vector<std::string> names = removed;
    for (const std::string& entry : added) {
        names.push_back(variableName(entry));
    }
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::find(names.begin(), names.end(), variableName(*entry)) == names.end()) {
            environment.emplace_back(*entry);
        }
    }
    environment.insert(environment.end(), added.begin(), added.end());
    return environment;
}

// The null-ended array that posix_spawnp takes for arguments and environment. The pointers lead
// into the strings themselves, so texts must outlive them unchanged.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Setting -1 makes a second call do nothing; otherwise it could close an unrelated file that was
// given the same number.
void closeIfOpen(int& fd) {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// A line feed at the end adds no empty line: "a\nb\n" gives two lines, and an empty text gives
// none.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

ChildProcess::~ChildProcess() {
    // SIGKILL cannot be caught or ignored, so the wait ends, and it leaves no zombie behind.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    for (int* fd : {&input, &output, &error}) {
        closeIfOpen(*fd);
    }
}

bool ChildProcess::start(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& added,
                         const std::vector<std::string>& removed, const std::string& folder) {
    int pipes[3][2];  // standard input, output, error
    for (int i = 0; i < 3; ++i) {
        // Close-on-exec keeps the child from inheriting the test's pipe ends. If it held the
        // writing end of its own input, it would never see that input end. The copies made by dup2
        // below do not carry the flag.
        if (pipe2(pipes[i], O_CLOEXEC) != 0) {
            for (int j = 0; j < i; ++j) {
                close(pipes[j][0]);
                close(pipes[j][1]);
            }
            return false;
        }
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[0][0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipes[1][1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipes[2][1], STDERR_FILENO);
    if (!folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    }
    // A copy, because pointersTo needs strings it may point into as writable; element 0 is the
    // program, so arguments must not be empty.
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environment = changedEnvironment(added, removed);
    // Both pointer arrays are temporaries that live until this whole expression is done, which is
    // long enough for the call.
    const bool started =
        posix_spawnp(&pid, argumentTexts[0].c_str(), &actions, nullptr,
                     pointersTo(argumentTexts).data(), pointersTo(environment).data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies of these ends. While this process held the writing ends of
    // output and error, reading them would never reach an end.
    close(pipes[0][0]);
    close(pipes[1][1]);
    close(pipes[2][1]);
    input = pipes[0][1];
    output = pipes[1][0];
    error = pipes[2][0];
    // The pid is unspecified after a failed spawn; -1 keeps the destructor from killing by it. The
    // pipe ends stay open until the destructor closes them.
    if (!started) {
        pid = -1;
    }
    return started;
}

bool ChildProcess::writeInput(const std::string& text) {
    // A program that has gone must not end the test with SIGPIPE.
    const sighandler_t previous = signal(SIGPIPE, SIG_IGN);
    size_t written = 0;
    // One write may take only part of the text, so the loop goes on from what was taken.
    while (input >= 0 && written < text.size()) {
        const ssize_t count = write(input, text.data() + written, text.size() - written);
        if (count <= 0) {
            break;
        }
        written += static_cast<size_t>(count);
    }
    signal(SIGPIPE, previous);
    return written == text.size();
}

void ChildProcess::closeInput() { closeIfOpen(input); }

bool ChildProcess::readLine(std::string* line, int timeoutMs) {
    // One deadline for the whole call: data that arrives without a line feed does not extend the
    // time.
    const int64_t deadline = nowMs() + timeoutMs;
    for (;;) {
        // Lines already read are handed out before any waiting, even with a timeout of 0.
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            *line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        const int64_t left = deadline - nowMs();
        pollfd ready{output, POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0) {
            return false;
        }
        char buffer[256];
        const ssize_t count = read(output, buffer, sizeof buffer);
        // A last line without a line feed is not returned here; it stays in pending, where
        // readToEnd finds it.
        if (count <= 0) {
            return false;
        }
        pending.append(buffer, static_cast<size_t>(count));
    }
}

bool ChildProcess::readToEnd(std::string* outputText, std::string* errorText, int timeoutMs) {
    const int64_t deadline = nowMs() + timeoutMs;
    *outputText = pending;
    pending.clear();
    errorText->clear();
    // Both are watched at once because a child blocked on a full error pipe would never finish its
    // output, and the other way round.
    pollfd streams[2] = {{output, POLLIN, 0}, {error, POLLIN, 0}};
    std::string* texts[2] = {outputText, errorText};
    while (streams[0].fd >= 0 || streams[1].fd >= 0) {
        const int64_t left = deadline - nowMs();
        if (left <= 0 || poll(streams, 2, static_cast<int>(left)) <= 0) {
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            if (streams[i].revents == 0) {
                continue;
            }
            char buffer[65536];
            const ssize_t count = read(streams[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                texts[i]->append(buffer, static_cast<size_t>(count));
                if (i == 1) {
                    // Bytes leave the pipe once read, so they are kept here too for waitForExit
                    // and errorOutput.
                    errorsRead.append(buffer, static_cast<size_t>(count));
                }
            } else {
                streams[i].fd = -1;  // poll skips it from now on
            }
        }
    }
    return true;
}

// Nothing is read during the wait, so a program that writes more than its pipes hold must be read
// to its end first.
int ChildProcess::waitForExit(int timeoutMs) {
    if (pid <= 0) {
        return -1;
    }
    const int64_t deadline = nowMs() + timeoutMs;
    int status = 0;
    // Looks every 10 ms. The first look comes before the deadline is checked, so a child that has
    // already exited gives its status even with a timeout of 0.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (nowMs() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
            return -1;
        }
        usleep(10000);
    }
    // The child is reaped and the system may reuse its id, so nothing may signal it from here on.
    pid = -1;
    if (!WIFEXITED(status)) {
        return -1;
    }
    // The sanitizers' report was written before the exit, so it is all in
    // the pipe now (a program it started may still hold the pipe open).
    readErrorsWaiting();
    return reportsOwnFault(errorsRead) ? SanitizerFaultStatus : WEXITSTATUS(status);
}

void ChildProcess::readErrorsWaiting() {
    pollfd waiting{error, POLLIN, 0};
    char buffer[65536];
    // The timeout of 0 makes poll return at once. POLLIN is tested because a hang-up alone also
    // makes poll report the pipe.
    while (error >= 0 && poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN) != 0) {
        const ssize_t count = read(error, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        errorsRead.append(buffer, static_cast<size_t>(count));
    }
}

// Waits without a limit, and drops the exit status: a later waitForExit returns -1.
void ChildProcess::stop(int signalNumber) {
    if (pid > 0) {
        kill(pid, signalNumber);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

std::string ChildProcess::errorOutput() {
    char buffer[256];
    ssize_t count;
    // Blocks until every holder of the pipe's writing end has closed it.
    while (error >= 0 && (count = read(error, buffer, sizeof buffer)) > 0) {
        errorsRead.append(buffer, static_cast<size_t>(count));
    }
    return errorsRead;
}

Finished runProgram(const std::vector<std::string>& arguments, const std::string& input,
                    const std::string& folder, int timeoutMs) {
    ChildProcess program;
    if (!program.start(arguments, {}, {}, folder)) {
        return {-1, {}, "cannot start " + arguments[0]};
    }
    program.writeInput(input);
    program.closeInput();
    std::string output;
    std::string errors;
    // A program that has ended its output is ending; one that has not is
    // killed.
    const bool ended = program.readToEnd(&output, &errors, timeoutMs);
    // The exit gets its own timeoutMs after the output's, so a run can last up to about twice
    // that.
    const int status = program.waitForExit(ended ? timeoutMs : 0);
    return {status, splitLines(output), errors};
}

bool toolFound(const std::string& tool) {
    const char* path = std::getenv("PATH");
    // An unset PATH is read as an empty one, which yields no folder and so false.
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        std::error_code error;
        if (!folder.empty() &&
            std::filesystem::is_regular_file(std::filesystem::path(folder) / tool, error))
            return true;
    }
    return false;
}

}  // namespace test_support
