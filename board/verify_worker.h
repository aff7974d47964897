// The child's side of a verification (`vesk_mirel_board verify-worker`):
// a replay's bytes on standard input, one verdict line on standard output,
// played in the working directory, which holds data/.
#pragma once

#include <string>
#include <string_view>

// "OK end ...", "DESYNC ...", "MALFORMED ..." or "MISMATCH ..." for the
// replay in `bytes`, played in this process.
std::string verdictLine(std::string_view bytes);

// Reads standard input (bounded), prints its verdict line: the exit status
// of the replay tool's --verify for the same verdict.
int runVerifyWorker();
