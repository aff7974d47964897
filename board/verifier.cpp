#include "board/verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace {

// More than a verdict line ever needs: the rest is not read.
constexpr size_t MaxVerdictBytes = 4096;
constexpr int MaxChildFiles = 64;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

void limit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit bound{soft, hard};
    setrlimit(resource, &bound);
}

// In the child, between fork and exec: async-signal-safe calls alone.
[[noreturn]] void becomeWorker(const VerifierSetup& setup, int input, int output, char* const* argv,
                               char* const* envp) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(input, 0);
    dup2(output, 1);
    const int nothing = open("/dev/null", O_WRONLY);
    if (nothing >= 0) dup2(nothing, 2);
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    if (chdir(setup.folder.c_str()) != 0) _exit(127);
    const rlim_t cpu = static_cast<rlim_t>(setup.limits.cpuSeconds);
    limit(RLIMIT_CPU, cpu, cpu + 1);
    limit(RLIMIT_FSIZE, 0, 0);
    limit(RLIMIT_CORE, 0, 0);
    limit(RLIMIT_NOFILE, MaxChildFiles, MaxChildFiles);
    if (!AddressSanitizer) {
        const rlim_t bytes = static_cast<rlim_t>(setup.limits.addressBytes);
        limit(RLIMIT_AS, bytes, bytes);
    }
    execve(setup.program.c_str(), argv, envp);
    _exit(127);
}

// The child's environment: its home is the stage folder, so that no
// player's file of this machine is ever looked at; a sanitizer's settings
// pass through.
std::vector<std::string> workerEnvironment(const std::string& folder) {
    std::vector<std::string> entries{"HOME=" + folder, "XDG_DATA_HOME=" + folder + "/none",
                                     "XDG_CONFIG_HOME=" + folder + "/none", "PATH=/usr/bin:/bin"};
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = getenv(name)) entries.push_back(std::string(name) + "=" + value);
    }
    return entries;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts) list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

using Clock = std::chrono::steady_clock;

// Writes `bytes` to the child and reads its output until it closes it, the
// output passes its bound or the deadline comes. False when cut short.
bool exchange(int toChild, int fromChild, const std::string& bytes, std::string& output,
              Clock::time_point deadline) {
    size_t written = 0;
    if (bytes.empty()) close(toChild), toChild = -1;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        pollfd fds[2] = {{fromChild, POLLIN, 0}, {toChild, POLLOUT, 0}};
        const int ready = poll(fds, toChild >= 0 ? 2 : 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        if (toChild >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(toChild, bytes.data() + written, bytes.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            if (n <= 0 || written == bytes.size()) close(toChild), toChild = -1;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[1024];
            const ssize_t n = read(fromChild, buffer, sizeof buffer);
            if (n <= 0) {
                if (toChild >= 0) close(toChild);
                return true;
            }
            output.append(buffer, static_cast<size_t>(n));
            if (output.size() > MaxVerdictBytes) break;
        }
    }
    if (toChild >= 0) close(toChild);
    return false;
}

std::string failure(int status, bool cutShort) {
    if (cutShort) return "FAILED the verification ran past its limits of time or output";
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGXCPU || signal == SIGKILL) {
            return "FAILED the verification ran past its limit of processor time";
        }
        return std::string("FAILED the verifier ended on signal ") + std::to_string(signal);
    }
    return "FAILED the verifier gave no verdict (status " + std::to_string(WEXITSTATUS(status)) +
           ")";
}

}  // namespace

VerdictKind verdictKindOf(const std::string& line) {
    const auto starts = [&](const char* word) { return line.rfind(word, 0) == 0; };
    if (starts("OK end ")) return VerdictKind::Ok;
    if (starts("DESYNC ")) return VerdictKind::Desync;
    if (starts("MALFORMED ")) return VerdictKind::Malformed;
    if (starts("MISMATCH ")) return VerdictKind::Mismatch;
    return VerdictKind::Failed;
}

WorkerVerdict verifyInChild(const VerifierSetup& setup, const std::string& bytes) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return {VerdictKind::Failed, "FAILED no pipe"};
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]), close(toChild[1]);
        return {VerdictKind::Failed, "FAILED no pipe"};
    }
    std::vector<std::string> arguments{setup.program, "verify-worker"};
    std::vector<std::string> environment = workerEnvironment(setup.folder);
    std::vector<char*> argv = pointers(arguments), envp = pointers(environment);
    const auto deadline = Clock::now() + std::chrono::milliseconds(setup.limits.wallMs);
    const pid_t child = fork();
    if (child == 0) becomeWorker(setup, toChild[0], fromChild[1], argv.data(), envp.data());
    close(toChild[0]);
    close(fromChild[1]);
    if (child < 0) {
        close(toChild[1]), close(fromChild[0]);
        return {VerdictKind::Failed, "FAILED cannot start the verifier"};
    }
    std::string output;
    const bool whole = exchange(toChild[1], fromChild[0], bytes, output, deadline);
    close(fromChild[0]);
    // A child cut short is replaced: it is killed whatever it was doing.
    if (!whole) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string line = output.substr(0, output.find('\n'));
    const bool clean = whole && WIFEXITED(status) && WEXITSTATUS(status) <= 3;
    if (!clean || verdictKindOf(line) == VerdictKind::Failed) {
        return {VerdictKind::Failed, failure(status, !whole)};
    }
    return {verdictKindOf(line), line};
}

VerifierPool::VerifierPool(VerifierSetup setup, int workers, size_t queueBound)
    : setup_(std::move(setup)), queueBound_(queueBound) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

VerifierPool::~VerifierPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

std::optional<std::future<WorkerVerdict>> VerifierPool::submit(std::string bytes) {
    std::lock_guard lock(mutex_);
    if (queue_.size() >= queueBound_) return std::nullopt;
    queue_.push_back(Job{std::move(bytes), {}});
    std::future<WorkerVerdict> verdict = queue_.back().verdict.get_future();
    wake_.notify_one();
    return verdict;
}

void VerifierPool::work() {
    while (true) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        job.verdict.set_value(verifyInChild(setup_, job.bytes));
    }
}
