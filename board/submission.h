// A submitted game looked at before it is verified: the player's name, the
// size, the replay's own lines, its rules and its stages. What fails here
// is answered at once; what passes goes to the verifier. No network, no
// store: the fuzzer drives it as the server does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "features/replay/replay_file.h"

// A replay sent to the board is at most this long.
constexpr size_t MaxGameBytes = 256 * 1024;
constexpr size_t MaxNameBytes = 16;

// 1 to 16 of the letters, digits, space, '-', '_' and '.' that the game's
// lettering draws.
bool validPlayerName(std::string_view name);

// The shipped stages this board ranks: the hashes of their files in the
// replay's order, and the board's hash (their set's).
struct ShippedStages {
    uint32_t fileHashes[ReplayStageFiles] = {};
    std::string board;
};

// Reads the stages of data/ in the working directory.
ShippedStages installedStages();

struct Screening {
    int status = 0;       // 0: to be verified; otherwise the HTTP answer's
    std::string message;  // why not
    std::string board;
    std::string contentHash;  // SHA-256 of the bytes, in hex
    ReplayEnd end{};
};

// Whether the pack of this hash has a board here.
using PackBoards = std::function<bool(const std::string& hash)>;

Screening screenSubmission(std::string_view name, std::string_view bytes,
                           const ShippedStages& stages, const PackBoards& packBoards);

// "made under rules 2, this board plays rules 1".
std::string rulesMismatch(int rules);

// SHA-256 of `bytes` in lower-case hex.
std::string contentHash(std::string_view bytes);
