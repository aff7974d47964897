// The board's submission path without the network: a player's name and a
// request body to the answer the board gives, and for a game that passes
// the first look, the verifier's line as its worker gives it. An input that
// begins "name=" takes its name from that line, any other is sent as "Fuzz".
// Whatever the bytes, the answer is one the API names, with its message,
// and a game is verified or refused with a verifier's line.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "board/submission.h"
#include "board/verifier.h"
#include "board/verify_worker.h"

namespace {

ShippedStages stages;

bool known(int status) {
    return status == 0 || status == 400 || status == 409 || status == 413 || status == 422;
}

}  // namespace

// The worker plays in a folder holding data/: the build's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (chdir(VESK_BUILD_ROOT) != 0) std::abort();
    stages = installedStages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view name = "Fuzz";
    if (input.substr(0, 5) == "name=") {
        const size_t end = input.find('\n');
        name = input.substr(5, end == std::string_view::npos ? input.npos : end - 5);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    const Screening screening =
        screenSubmission(name, input, stages, [](const std::string&) { return false; });
    if (!known(screening.status) || (screening.status != 0) == screening.message.empty()) {
        std::abort();
    }
    if (screening.status != 0) return 0;
    if (screening.contentHash.size() != 64 || screening.board != stages.board) std::abort();
    if (verdictKindOf(verdictLine(input)) == VerdictKind::Failed) std::abort();
    return 0;
}
