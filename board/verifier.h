// Proof before rank: a submitted game is played again by the game's own
// verifier in a child process (this program started as `verify-worker`) in
// a folder that holds the stage set alone, under limits of processor time,
// address space, wall time, open files and file size (none may be written).
// Whatever the replay does to the child, the server only reads one bounded
// line back.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct VerifyLimits {
    int cpuSeconds = 20;
    int64_t wallMs = 60000;
    int64_t addressBytes = int64_t(1) << 30;  // left out in a build with AddressSanitizer
};

enum class VerdictKind {
    Ok,         // "OK end ..."
    Desync,     // "DESYNC at frame N: ..."
    Malformed,  // "MALFORMED line N: ..."
    Mismatch,   // "MISMATCH ...": other rules or other stages
    Failed,     // the child ran past its limits, crashed or said nothing sensible
};

struct WorkerVerdict {
    VerdictKind kind;
    std::string line;
};

// Where and how the children run.
struct VerifierSetup {
    std::string program;  // this program's own file
    std::string folder;   // holds data/ (the stage set) and nothing else
    VerifyLimits limits;
};

// One verification, in a child of its own.
WorkerVerdict verifyInChild(const VerifierSetup& setup, const std::string& bytes);

// The kind of a verifier's line.
VerdictKind verdictKindOf(const std::string& line);

// A bounded queue of verifications and `workers` threads that each run one
// child at a time.
class VerifierPool {
public:
    VerifierPool(VerifierSetup setup, int workers, size_t queueBound);
    // Finishes every verification queued, then returns.
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    // The verdict to come; none when the queue is full.
    std::optional<std::future<WorkerVerdict>> submit(std::string bytes);

private:
    struct Job {
        std::string bytes;
        std::promise<WorkerVerdict> verdict;
    };
    VerifierSetup setup_;
    size_t queueBound_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;

    void work();
};
