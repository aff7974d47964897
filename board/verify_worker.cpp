/*
 * Serves verifications one after another: runVerifyWorker reads a request, renews the bound on
 * processor time, enters the request's folder, runs its task and prints one line. Games and
 * solutions both pass through checkedReplay, which parses the replay, matches rules and stages and
 * sets up the stages before verifyReplay plays it. One Input must serve the whole loop, since it
 * may already hold the start of the next request. A request that cannot be read ends the loop, as
 * the end of the input does.
 */
#include "board/verify_worker.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "board/board_rules.h"
#include "board/pack_bundle.h"
#include "board/submission.h"
#include "features/packs/stage_set.h"
#include "features/replay/replay_match.h"
#include "tools/trace/replay_verify.h"

namespace {

// In the order of VerifyTask: verifyRequestLine indexes this by the task and readRequest casts the
// index back, so a new task needs its name at the same place.
constexpr const char* TaskNames[] = {"game", "solution", "pack"};
constexpr size_t MaxRequestLine = 512;

// Standard input, read a buffer at a time.
class Input {
public:
    // False at the end of the input or past `most` bytes without a LF.
    bool line(std::string& text, size_t most) {
        text.clear();
        while (true) {
            const size_t end = buffered_.find('\n');
            if (end != std::string::npos) {
                text = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                // A line past the bound can arrive whole in one read, LF included, so its length
                // is checked here too.
                return text.size() <= most;
            }
            if (buffered_.size() > most || !fill()) return false;
        }
    }
    bool bytes(std::string& text, size_t length) {
        // A length of 0, as for a pack, reads nothing and so does not wait for input.
        while (buffered_.size() < length) {
            if (!fill()) return false;
        }
        text = buffered_.substr(0, length);
        buffered_.erase(0, length);
        return true;
    }

private:
    std::string buffered_;
    bool fill() {
        char buffer[16384];
        ssize_t n;
        // A signal that interrupts the read is not the end of the input, so it is tried again.
        while ((n = read(0, buffer, sizeof buffer)) < 0 && errno == EINTR) {
        }
        if (n <= 0) return false;
        buffered_.append(buffer, static_cast<size_t>(n));
        return true;
    }
};

// A folder below the one the worker started in: letters, digits, '-', '_',
// '.' and '/', not absolute, no "..".
bool innerFolder(const std::string& folder) {
    // Two dots are refused wherever they stand, even in "a..b"; a single "." passes, and means the
    // starting folder itself.
    if (folder.empty() || folder.size() > 200 || folder[0] == '/' ||
        folder.find("..") != std::string::npos) {
        return false;
    }
    for (const char c : folder) {
        const bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '/';
        if (!fits) return false;
    }
    return true;
}

bool readRequest(Input& input, VerifyTask& task, std::string& folder, std::string& bytes) {
    std::string line;
    if (!input.line(line, MaxRequestLine)) return false;
    // Each has one byte more than its width in the sscanf format, for the closing NUL.
    char name[16], place[256];
    unsigned long length = 0;
    if (std::sscanf(line.c_str(), "%15s %255s %lu", name, place, &length) != 3 ||
        length > MaxGameBytes || !innerFolder(place)) {
        // The bytes announced by a refused line stay unread, so the start of the next request is
        // unknown and the caller has to stop.
        return false;
    }
    folder = place;
    for (int i = 0; i < 3; ++i) {
        if (std::string(name) == TaskNames[i]) {
            task = static_cast<VerifyTask>(i);
            return input.bytes(bytes, length);
        }
    }
    return false;
}

// Empty when the replay is ready to be played, otherwise the verdict line to answer with. The
// pack's folder is relative, so the working directory must be the one that holds packs/.
std::string checkedReplay(std::string_view bytes, Replay& replay) {
    ReplayError error;
    if (!readReplay(bytes, replay, error)) return "MALFORMED " + describe(error);
    if (replay.rules != boardRules()) return "MISMATCH " + rulesMismatch(replay.rules);
    const std::string packFolder = replay.pack.empty() ? "" : "packs/" + hashText(replay.packHash);
    const std::string mismatch = replayMismatch(replay, packFolder);
    if (!mismatch.empty()) return "MISMATCH " + mismatch;
    playReplayStages(replay, packFolder);
    return "";
}

// The processor time this process may still use: what it used so far, in
// whole seconds up, and `seconds` more.
void boundProcessorTime(int seconds) {
    // RLIMIT_CPU counts from the start of the process, so the soft bound has to move on with each
    // request. With 3.2 s of user and 1.1 s of system time, used is 3 + 1 + 1 = 5, and 20 more
    // seconds put the bound at 25. It stops at the hard bound, above which setrlimit would fail.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const rlim_t used = static_cast<rlim_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1;
    rlimit bound{};
    getrlimit(RLIMIT_CPU, &bound);
    bound.rlim_cur = std::min(used + static_cast<rlim_t>(seconds), bound.rlim_max);
    setrlimit(RLIMIT_CPU, &bound);
}

}  // namespace

std::string verifyRequestLine(VerifyTask task, const std::string& folder, size_t length) {
    return std::string(TaskNames[static_cast<int>(task)]) + " " + folder + " " +
           std::to_string(length) + "\n";
}

std::string verdictLine(std::string_view bytes) {
    Replay replay;
    const std::string refused = checkedReplay(bytes, replay);
    return refused.empty() ? verifyReplay(replay).line : refused;
}

std::string solutionLine(std::string_view bytes) {
    Replay replay;
    const std::string refused = checkedReplay(bytes, replay);
    if (!refused.empty()) return refused;
    if (!replay.pack.empty()) return "MISMATCH a solution is a game of its stage alone, no pack's";
    const Verdict verdict = verifyReplay(replay);
    // A replay that fails to verify keeps its own line, whatever number of stages it cleared.
    if (verdict.status == 0 && verdict.stagesCleared == 0) {
        return "UNPROVEN the solution does not clear its stage";
    }
    return verdict.line;
}

std::string packLine() {
    PackInfo info;
    std::string message;
    if (!checkPack(".", info, message)) {
        // The checker's lines name the files as "./stage03.txt".
        std::string first = message.substr(0, message.find('\n'));
        if (first.rfind("./", 0) == 0) first.erase(0, 2);
        // Faults are counted by their LFs: three give "(and 2 more faults)", a single one adds
        // nothing.
        size_t more = 0;
        for (const char c : message) more += c == '\n';
        if (more > 1) first += " (and " + std::to_string(more - 1) + " more faults)";
        return "FAULT " + first;
    }
    return "OK pack " + hashText(packStagesHash(".", info.stages));
}

int runVerifyWorker(int cpuSeconds) {
    // Kept open to find the way back: after a request has changed the folder, the next relative
    // one would otherwise be looked up below it.
    const int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (home < 0) return 4;
    Input input;
    VerifyTask task = VerifyTask::Game;
    std::string folder, bytes;
    while (readRequest(input, task, folder, bytes)) {
        boundProcessorTime(cpuSeconds);
        std::string line;
        if (fchdir(home) != 0 || chdir(folder.c_str()) != 0) {
            // Only this request fails: its bytes are already read, so the next one starts in the
            // right place.
            line = "FAILED no folder " + folder;
        } else if (task == VerifyTask::Game) {
            line = verdictLine(bytes);
        } else if (task == VerifyTask::Solution) {
            line = solutionLine(bytes);
        } else {
            line = packLine();
        }
        std::printf("%s\n", line.c_str());
        // Output to a pipe is held in a buffer: without the flush the parent would wait for this
        // line while the worker waits for the next request.
        std::fflush(stdout);
    }
    return 0;
}
