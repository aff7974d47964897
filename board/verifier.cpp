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
// A child is replaced after this many verifications, whatever they left
// behind in it.
constexpr int MaxWorkerVerifications = 200;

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

// In the child, between fork and exec: async-signal-safe calls alone. Its
// processor time is bounded for all the verifications it may do; the worker
// bounds each one's below that (runVerifyWorker).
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
    limit(RLIMIT_CPU, cpu, (cpu + 1) * (MaxWorkerVerifications + 1));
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

enum class Exchange { Line, Closed, CutShort };

// Writes `request` to the child and reads its output until a line ends,
// the child closes it, the output passes its bound or the deadline comes.
Exchange exchange(int toChild, int fromChild, const std::string& request, std::string& output,
                  Clock::time_point deadline) {
    size_t written = 0;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return Exchange::CutShort;
        const bool writing = written < request.size();
        pollfd fds[2] = {{fromChild, POLLIN, 0}, {toChild, POLLOUT, 0}};
        const int ready = poll(fds, writing ? 2 : 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return Exchange::CutShort;
        if (writing && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(toChild, request.data() + written, request.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            if (n < 0 && errno != EAGAIN && errno != EINTR) return Exchange::Closed;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[1024];
            const ssize_t n = read(fromChild, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return Exchange::Closed;
            output.append(buffer, static_cast<size_t>(n));
            if (output.size() > MaxVerdictBytes) return Exchange::CutShort;
            if (output.find('\n') != std::string::npos) return Exchange::Line;
        }
    }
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
    if (starts("OK end ") || starts("OK pack ")) return VerdictKind::Ok;
    if (starts("DESYNC ")) return VerdictKind::Desync;
    if (starts("MALFORMED ")) return VerdictKind::Malformed;
    if (starts("MISMATCH ")) return VerdictKind::Mismatch;
    if (starts("FAULT ")) return VerdictKind::Fault;
    if (starts("UNPROVEN ")) return VerdictKind::Unproven;
    return VerdictKind::Failed;
}

VerifierWorker::~VerifierWorker() {
    if (child_ >= 0) stop(false);
}

bool VerifierWorker::start() {
    // A child that died leaves its pipe broken: the write says so, with no
    // signal.
    signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return false;
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]), close(toChild[1]);
        return false;
    }
    std::vector<std::string> arguments{setup_.program, "verify-worker", "--cpu-seconds",
                                       std::to_string(setup_.limits.cpuSeconds)};
    std::vector<std::string> environment = workerEnvironment(setup_.folder);
    std::vector<char*> argv = pointers(arguments), envp = pointers(environment);
    const pid_t child = fork();
    if (child == 0) becomeWorker(setup_, toChild[0], fromChild[1], argv.data(), envp.data());
    close(toChild[0]);
    close(fromChild[1]);
    if (child < 0) {
        close(toChild[1]), close(fromChild[0]);
        return false;
    }
    fcntl(toChild[1], F_SETFL, O_NONBLOCK);
    child_ = child;
    toChild_ = toChild[1];
    fromChild_ = fromChild[0];
    done_ = 0;
    return true;
}

int VerifierWorker::stop(bool killed) {
    close(toChild_);
    close(fromChild_);
    // Its input ended, a sound child ends on its own.
    if (killed) kill(child_, SIGKILL);
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    child_ = -1;
    return status;
}

WorkerVerdict VerifierWorker::verify(const Verification& verification) {
    // A child that ended while it waited (killed from outside) is not
    // blamed on this game: another one takes it.
    int status = 0;
    if (child_ >= 0 && waitpid(child_, &status, WNOHANG) == child_) {
        close(toChild_);
        close(fromChild_);
        child_ = -1;
    }
    if (child_ < 0 && !start()) return {VerdictKind::Failed, "FAILED cannot start the verifier"};
    const auto deadline = Clock::now() + std::chrono::milliseconds(setup_.limits.wallMs);
    const std::string request =
        verifyRequestLine(verification.task, verification.folder, verification.bytes.size()) +
        verification.bytes;
    std::string output;
    const Exchange ended = exchange(toChild_, fromChild_, request, output, deadline);
    if (ended != Exchange::Line) {
        // A child cut short is replaced: it is killed whatever it was doing.
        status = stop(true);
        return {VerdictKind::Failed, failure(status, ended == Exchange::CutShort)};
    }
    const size_t end = output.find('\n');
    const std::string line = output.substr(0, end);
    // A child that says more than its line, or has done its share, is
    // replaced.
    if (end + 1 != output.size()) {
        stop(true);
    } else if (++done_ >= MaxWorkerVerifications) {
        stop(false);
    }
    if (verdictKindOf(line) == VerdictKind::Failed) {
        return {VerdictKind::Failed, line.rfind("FAILED ", 0) == 0
                                         ? line.substr(0, MaxVerdictBytes)
                                         : "FAILED the verifier gave no verdict"};
    }
    return {verdictKindOf(line), line};
}

WorkerVerdict verifyInChild(const VerifierSetup& setup, const Verification& verification) {
    VerifierWorker worker(setup);
    return worker.verify(verification);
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

std::optional<std::future<WorkerVerdict>> VerifierPool::submit(Verification verification) {
    std::lock_guard lock(mutex_);
    if (queue_.size() >= queueBound_) return std::nullopt;
    queue_.push_back(Job{std::move(verification), {}});
    std::future<WorkerVerdict> verdict = queue_.back().verdict.get_future();
    wake_.notify_one();
    return verdict;
}

void VerifierPool::work() {
    VerifierWorker worker(setup_);
    while (true) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        job.verdict.set_value(worker.verify(job.verification));
    }
}
