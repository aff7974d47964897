#include "board/verify_worker.h"

#include <unistd.h>

#include <cstdio>

#include "board/board_rules.h"
#include "board/submission.h"
#include "board/verifier.h"
#include "features/replay/replay_match.h"
#include "tools/trace/replay_verify.h"

std::string verdictLine(std::string_view bytes) {
    Replay replay;
    ReplayError error;
    if (!readReplay(bytes, replay, error)) return "MALFORMED " + describe(error);
    if (replay.rules != boardRules()) return "MISMATCH " + rulesMismatch(replay.rules);
    const std::string mismatch = replayMismatch(replay);
    if (!mismatch.empty()) return "MISMATCH " + mismatch;
    return verifyReplay(replay).line;
}

int runVerifyWorker() {
    std::string bytes;
    char buffer[16384];
    while (bytes.size() <= MaxGameBytes) {
        const ssize_t n = read(0, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    if (bytes.size() > MaxGameBytes) bytes.clear();
    const std::string line = verdictLine(bytes);
    std::printf("%s\n", line.c_str());
    switch (verdictKindOf(line)) {
    case VerdictKind::Ok:
        return 0;
    case VerdictKind::Desync:
        return 1;
    case VerdictKind::Malformed:
        return 2;
    case VerdictKind::Mismatch:
        return 3;
    case VerdictKind::Failed:
        break;
    }
    return 4;
}
