// vesk_mirel_board: a score board whose every entry is proven by its replay.
//
//   vesk_mirel_board serve --listen HOST:PORT --db PATH|URL --data DIR
//                          [--workers N] [--rate N] [--queue N]
//                          [--verify-seconds N] [--verify-ms N] [--body-seconds N]
//   vesk_mirel_board reverify --db PATH|URL --data DIR
//   vesk_mirel_board remove ID|NAME --db PATH|URL
//
// serve answers the API of docs/board.md; DIR is the game's data/ folder,
// whose stages are the board's. --rate: submissions a minute from one
// address (0: no limit); --queue: verifications that may wait; the limits
// of one verification: --verify-seconds of processor time, --verify-ms of
// wall time; --body-seconds: the time a game's bytes may take to arrive.
// reverify plays every stored game again (after a change of rules) and moves
// those that no longer verify to the refused list; remove takes a game off
// by its id, or every game of a name. `verify-worker` is the verifiers' own
// command, started by the board itself.
//
// Exit status: 0 done; 1 nothing to remove; 2 a wrong command line, a store
// that cannot be opened, no data.
#include <algorithm>
#include <cstdio>
#include <string>

#include "board/board_server.h"
#include "board/open_store.h"
#include "board/verify_worker.h"
#include "tools/common/command_line.h"

namespace {

constexpr const char* Usage =
    "usage: vesk_mirel_board serve --listen HOST:PORT --db PATH|URL --data DIR [--workers N]\n"
    "       vesk_mirel_board reverify --db PATH|URL --data DIR\n"
    "       vesk_mirel_board remove ID|NAME --db PATH|URL\n";

int fail(const std::string& message) {
    std::fprintf(stderr, "vesk_mirel_board: %s\n%s", message.c_str(), Usage);
    return 2;
}

bool number(const CommandLine& line, const char* option, long least, long most, long& value) {
    return !line.has(option) || parseWholeNumber(line.value(option), least, most, value);
}

bool readLimits(const CommandLine& line, VerifyLimits& limits, std::string& error) {
    long seconds = limits.cpuSeconds, ms = limits.wallMs;
    if (!number(line, "--verify-seconds", 1, 3600, seconds) ||
        !number(line, "--verify-ms", 1, 3600000, ms)) {
        error = "--verify-seconds is 1 to 3600, --verify-ms 1 to 3600000";
        return false;
    }
    limits.cpuSeconds = static_cast<int>(seconds);
    limits.wallMs = ms;
    return true;
}

bool readListen(const std::string& text, ServeOptions& options) {
    const size_t colon = text.rfind(':');
    long port = 0;
    if (colon == std::string::npos || colon == 0 ||
        !parseWholeNumber(text.substr(colon + 1), 1, 65535, port)) {
        return false;
    }
    options.host = text.substr(0, colon);
    options.port = static_cast<int>(port);
    return true;
}

int serve(int argc, char** argv) {
    const CommandLine line(argc, argv,
                           {"--listen", "--db", "--data", "--workers", "--rate", "--queue",
                            "--verify-seconds", "--verify-ms", "--body-seconds"});
    if (!line.ok()) return fail(line.error());
    if (!line.has("--db") || !line.has("--data")) return fail("serve needs --db and --data");
    ServeOptions options;
    options.dataFolder = line.value("--data");
    long workers = options.workers, rate = static_cast<long>(options.perMinute);
    long queue = static_cast<long>(options.queueBound), body = options.bodySeconds;
    std::string error;
    if (!readListen(line.value("--listen", "127.0.0.1:8080"), options)) {
        return fail("--listen is HOST:PORT");
    }
    if (!number(line, "--workers", 1, 64, workers) || !number(line, "--rate", 0, 100000, rate) ||
        !number(line, "--queue", 1, 10000, queue) ||
        !number(line, "--body-seconds", 1, 3600, body) ||
        !readLimits(line, options.limits, error)) {
        return fail(error.empty() ? "--workers is 1 to 64, --rate 0 to 100000, --queue 1 to "
                                    "10000, --body-seconds 1 to 3600"
                                  : error);
    }
    options.workers = static_cast<int>(workers);
    options.perMinute = static_cast<double>(rate);
    options.burst = std::clamp(options.perMinute / 4, 1.0, 10.0);
    options.queueBound = static_cast<size_t>(queue);
    options.bodySeconds = static_cast<int>(body);
    const auto store = openStore(line.value("--db"), error);
    if (!store) return fail(error);
    return serveBoard(*store, options);
}

int reverify(int argc, char** argv) {
    const CommandLine line(argc, argv, {"--db", "--data", "--verify-seconds", "--verify-ms"});
    if (!line.ok()) return fail(line.error());
    if (!line.has("--db") || !line.has("--data")) return fail("reverify needs --db and --data");
    VerifyLimits limits;
    std::string error;
    if (!readLimits(line, limits, error)) return fail(error);
    const auto store = openStore(line.value("--db"), error);
    if (!store) return fail(error);
    return reverifyBoard(*store, line.value("--data"), limits, ServeOptions{}.keepRefused);
}

int remove(int argc, char** argv) {
    const CommandLine line(argc, argv, {"--db"}, {}, 1);
    if (!line.ok()) return fail(line.error());
    if (!line.has("--db") || line.plain().size() != 1) return fail("remove needs ID|NAME and --db");
    std::string error;
    const auto store = openStore(line.value("--db"), error);
    if (!store) return fail(error);
    const int64_t removed = store->removeGames(line.plain()[0]);
    std::printf("%lld games removed\n", static_cast<long long>(removed));
    return removed > 0 ? 0 : 1;
}

// The verifiers' own command, started by the board with its limit of
// processor time a verification.
int verifyWorker(int argc, char** argv) {
    const CommandLine line(argc, argv, {"--cpu-seconds"});
    long seconds = VerifyLimits{}.cpuSeconds;
    if (!line.ok() || !number(line, "--cpu-seconds", 1, 3600, seconds)) {
        return fail("verify-worker takes --cpu-seconds N alone");
    }
    return runVerifyWorker(static_cast<int>(seconds));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "serve") return serve(argc - 1, argv + 1);
    if (command == "reverify") return reverify(argc - 1, argv + 1);
    if (command == "remove") return remove(argc - 1, argv + 1);
    if (command == "verify-worker") return verifyWorker(argc - 1, argv + 1);
    return fail(command.empty() ? "no command" : "unknown command '" + command + "'");
}
