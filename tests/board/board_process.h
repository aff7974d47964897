// A board server for a test: the real program on a free loopback port with
// its own store, stopped (killed if need be) when the object goes, whatever
// the test did; and the HTTP that tests speak to it.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace board_test {

class BoardProcess {
public:
    BoardProcess() = default;
    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;
    // Stopped as its operator would (SIGTERM), so that it removes its
    // verifiers' folder; killed only when it does not end.
    ~BoardProcess();

    // `program` serves `--db db` with `extra` options; false when it did not
    // say it serves.
    bool start(const std::string& db, const std::vector<std::string>& extra = {},
               const std::string& program = VESK_BOARD_PROGRAM);
    // SIGTERM, and its exit status.
    int stop();
    void kill9();
    int port() const { return port_; }
    pid_t id() const { return process_.id(); }
    httplib::Client client() const;
    std::string errors() { return process_.errorOutput(); }

private:
    test_support::ChildProcess process_;
    int port_ = 0;
};

// The whole answer (status line, headers, body) to `head` (a request's
// lines up to the blank one) followed by `body` sent `pieceBytes` at a time,
// `pauseMs` apart; it stops sending once the server answers.
std::string rawExchange(int port, const std::string& head, const std::string& body,
                        size_t pieceBytes = 65536, int pauseMs = 0);

// An empty store for one test: "board.db" (an SQLite file in the working
// folder), or with VESK_BOARD_POSTGRES set (with_postgres.sh) a database of
// its own made on that server.
std::string freshStore();

// A file of tests/replays.
std::string corpusReplay(const std::string& name);

// The bytes of a board run of a program: its standard output and errors.
test_support::Finished runBoard(const std::vector<std::string>& arguments,
                                const std::string& program = VESK_BOARD_PROGRAM);

}  // namespace board_test
