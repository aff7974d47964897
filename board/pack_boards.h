// A board for each stage pack that was uploaded (docs/board.md, "Packs"):
// a pack is taken when the stage checker finds no fault in it and each of
// its solutions clears its stage, both in the verifiers' children; its games
// are then verified against its own stages, written below the stage folder
// from the store.
#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "board/store.h"
#include "board/verifier.h"

// The accepted packs' folders the verifiers play their games in,
// packs/HASH below the stage folder, each written from the store when it is
// first needed.
class PackShelf {
public:
    PackShelf(Store& store, std::string stageFolder);
    // Whether the pack of `hash` has a board; its folder is then ready.
    bool ready(const std::string& hash);

private:
    Store& store_;
    std::string stageFolder_;
    std::mutex mutex_;
    std::set<std::string> ready_;
};

struct PackAnswer {
    int status;
    nlohmann::json body;
    int retryAfter = 0;  // seconds, for a 503
};

// An uploaded bundle checked, its solutions verified by `pool`'s children,
// kept in `store` when it passes: 201 with {"hash", "name", "stages"}, 200
// when a pack of its stages is kept, or the refusal.
PackAnswer acceptPack(const std::string& bundle, Store& store, VerifierPool& pool,
                      const std::string& stageFolder);
