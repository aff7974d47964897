/*
 * Spawns a program with its standard output and standard error on two pipes and follows it through
 * its process id. start fills pid, output and error, which the other methods then use. readLine
 * collects raw output in pending and hands it out a line at a time, while waitForExit polls for
 * the end and reaps the process. Once it is reaped, pid is -1 again, but the pipes stay open for
 * reading until the destructor.
 */
#include "tests/sdl/child_process.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace sdl_test {
namespace {

// The monotonic clock keeps deadlines right when the system time is set while a test waits.
int64_t nowMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

std::string variableName(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// Variables in added are dropped from the inherited ones as well, so a name given there does not
// appear twice: an inherited DISPLAY=:0 gives way to an added DISPLAY=:5.
std::vector<std::string> changedEnvironment(const std::vector<std::string>& added,
                                            const std::vector<std::string>& removed) {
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

// The pointers borrow the strings' own storage, so texts must outlive them unchanged. The closing
// null marks the end of the list for posix_spawnp.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::~ChildProcess() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    for (int fd : {output, error}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

bool ChildProcess::start(const std::vector<std::string>& arguments, const std::vector<std::string>& added,
                         const std::vector<std::string>& removed) {
    int outputPipe[2];
    int errorPipe[2];
    // Close-on-exec keeps the original pipe ends out of the new program; the copies that dup2
    // makes on its standard streams stay open.
    if (pipe2(outputPipe, O_CLOEXEC) != 0) {
        return false;
    }
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        close(outputPipe[0]);
        close(outputPipe[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
    std::vector<std::string> argumentTexts = arguments;
    std::vector<std::string> environment = changedEnvironment(added, removed);
    const bool started = posix_spawnp(&pid, argumentTexts[0].c_str(), &actions, nullptr,
                                     pointersTo(argumentTexts).data(), pointersTo(environment).data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its write ends, or reads would never see the end of the output.
    close(outputPipe[1]);
    close(errorPipe[1]);
    output = outputPipe[0];
    error = errorPipe[0];
    if (!started) {
        pid = -1;
    }
    return started;
}

bool ChildProcess::readLine(std::string* line, int timeoutMs) {
    const int64_t deadline = nowMs() + timeoutMs;
    for (;;) {
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            *line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        const int64_t left = deadline - nowMs();
        pollfd ready{output, POLLIN, 0};
        // The time left is checked first because poll takes a negative timeout as no limit. The
        // deadline covers the whole line, not each read.
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0) {
            return false;
        }
        char buffer[256];
        const ssize_t count = read(output, buffer, sizeof buffer);
        if (count <= 0) {
            return false;
        }
        pending.append(buffer, static_cast<size_t>(count));
    }
}

int ChildProcess::waitForExit(int timeoutMs) {
    if (pid <= 0) {
        return -1;
    }
    const int64_t deadline = nowMs() + timeoutMs;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (nowMs() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
            return -1;
        }
        usleep(10000);
    }
    // A reaped id may be given to another process, so it is forgotten before the destructor could
    // signal it.
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads block until the last write end is closed, hence the call after the program has ended.
std::string ChildProcess::errorOutput() {
    std::string text;
    char buffer[256];
    ssize_t count;
    while ((count = read(error, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(count));
    }
    return text;
}

}  // namespace sdl_test
