// Proof before rank: a submitted game is played again by the game's own
// verifier in a child process (this program started as `verify-worker`)
// working in the board's stage folder (data/ and the packs' folders alone),
// under limits of processor time, address space, wall time, open files and
// file size (none may be written). A child verifies one game after another
// and is replaced when one runs past its limits, when it crashes, and after
// a number of them. Whatever a replay does to the child, the server only
// reads one bounded line back for it.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "board/verify_worker.h"

struct VerifyLimits {
    int cpuSeconds = 20;  // one verification's
    int64_t wallMs = 60000;
    int64_t addressBytes = int64_t(1) << 30;  // left out in a build with AddressSanitizer
};

enum class VerdictKind {
    Ok,         // "OK end ..." ("OK pack HASH" for a pack)
    Desync,     // "DESYNC at frame N: ..."
    Malformed,  // "MALFORMED line N: ..."
    Mismatch,   // "MISMATCH ...": other rules or other stages
    Fault,      // "FAULT ...": the stage checker's, of a pack
    Unproven,   // "UNPROVEN ...": a pack's solution that does not clear its stage
    Failed,     // the child ran past its limits, crashed or said nothing sensible
};

struct WorkerVerdict {
    VerdictKind kind;
    std::string line;
};

// Where and how the children run.
struct VerifierSetup {
    std::string program;  // this program's own file
    std::string folder;   // the stage folder: data/ and packs/
    VerifyLimits limits;
};

struct Verification {
    VerifyTask task = VerifyTask::Game;
    std::string folder = ".";  // below the stage folder, where it is played
    std::string bytes;
};

// The kind of a verifier's line.
VerdictKind verdictKindOf(const std::string& line);

// One verifier child, started at the first verification and kept for the
// next ones.
class VerifierWorker {
public:
    explicit VerifierWorker(const VerifierSetup& setup) : setup_(setup) {}
    ~VerifierWorker();
    VerifierWorker(const VerifierWorker&) = delete;
    VerifierWorker& operator=(const VerifierWorker&) = delete;

    WorkerVerdict verify(const Verification& verification);

private:
    const VerifierSetup& setup_;
    pid_t child_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    int done_ = 0;  // verifications of this child

    bool start();
    // Ends the child (killed when `kill`): its wait status.
    int stop(bool kill);
};

// One verification, in a child of its own.
WorkerVerdict verifyInChild(const VerifierSetup& setup, const Verification& verification);

// A bounded queue of verifications and `workers` threads, each with its
// verifier child.
class VerifierPool {
public:
    VerifierPool(VerifierSetup setup, int workers, size_t queueBound);
    // Finishes every verification queued, then returns.
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

    // The verdict to come; none when the queue is full.
    std::optional<std::future<WorkerVerdict>> submit(Verification verification);

private:
    struct Job {
        Verification verification;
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
