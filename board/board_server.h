// The board's HTTP API (docs/board.md): submissions verified before they
// rank, the boards, their pages, a game's bytes and the board's health,
// JSON with CORS open and no cookies.
#pragma once

#include <cstdint>
#include <string>

#include "board/store.h"
#include "board/verifier.h"

struct ServeOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string dataFolder;  // data/ of the shipped stages
    int workers = 2;
    size_t queueBound = 64;       // verifications waiting
    double perMinute = 30;        // submissions a client address may send
    double burst = 7.5;           // at once
    int bodySeconds = 10;         // a body must have come whole by then
    int64_t keepRefused = 10000;  // refused games kept for review
    VerifyLimits limits;
};

// Serves until SIGTERM or SIGINT; the verifications accepted by then are
// finished and stored. The status to exit with.
int serveBoard(Store& store, const ServeOptions& options);

// What a board's program does apart from serving, on the stages of
// `dataFolder`: every stored game verified again, those that fail moved to
// the refused list (their number on standard output). The exit status.
int reverifyBoard(Store& store, const std::string& dataFolder, const VerifyLimits& limits,
                  int64_t keepRefused);
