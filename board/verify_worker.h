// The child's side of a verification (`vesk_mirel_board verify-worker`):
// requests on standard input, each a line "TASK FOLDER LENGTH" and LENGTH
// bytes, FOLDER relative to the folder it started in (the board's stage
// folder, which holds data/ and packs/); one verdict line for each on
// standard output, until its input ends.
#pragma once

#include <string>
#include <string_view>

enum class VerifyTask {
    Game,      // a submitted game, its pack (if any) in packs/HASH
    Solution,  // a pack's solution: verifies and clears its stage 1
    Pack,      // the pack in FOLDER checked; no bytes
};

// The request's first line, LF included.
std::string verifyRequestLine(VerifyTask task, const std::string& folder, size_t length);

// "OK end ...", "DESYNC ...", "MALFORMED ..." or "MISMATCH ..." for the
// replay in `bytes`, played in this process in the working directory.
std::string verdictLine(std::string_view bytes);

// verdictLine's, but a replay that does not clear its stage 1 is
// "UNPROVEN ...".
std::string solutionLine(std::string_view bytes);

// "OK pack HASH" for the pack in the working directory, or "FAULT ..." with
// the stage checker's first fault.
std::string packLine();

// Answers requests until the input ends, each one given `cpuSeconds` of
// processor time at most (past it the process ends on SIGXCPU); the exit
// status.
int runVerifyWorker(int cpuSeconds);
