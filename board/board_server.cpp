/*
 * Answers the board's HTTP API and runs the pass that plays every stored game again. A submitted
 * game passes the rate limit, the name check, a bounded body read, the screening and a lookup by
 * content hash before a verifier worker plays it, and it joins the board only on that worker's Ok.
 * Board lists and pages go through a short-lived cache, which is told of each game or pack added.
 * Handlers run on the server's threads and share one Board, with its store, limiter, cache and
 * pool. Both entry points begin by making a stage folder, which gives the verifiers their program
 * and folder.
 */
#include "board/board_server.h"

#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "board/board_rules.h"
#include "board/pack_boards.h"
#include "board/pack_bundle.h"
#include "board/page_cache.h"
#include "board/rate_limit.h"
#include "board/stage_folder.h"
#include "board/submission.h"
#include "board/utc_date.h"
#include "features/replay/replay_recorder.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The refusal text in boardPage spells this limit out, so the two change together.
constexpr int64_t MaxPageEntries = 100;
constexpr int64_t DefaultPageEntries = 20;
constexpr const char* ShippedBoardName = "Vesk Mirel";
// Sent as Retry-After when the verifier queue is full, and also when a handler throws.
constexpr int QueueFullRetrySeconds = 5;
// How long a page read is answered again without the store.
constexpr std::chrono::milliseconds PageLife(1000);
constexpr size_t KeepAliveRequests = 1000;

// The strings in `body` must be valid UTF-8, since dump() throws on others.
void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Errors share one shape, {"error": message}. The body is never empty, so the server's error
// handler leaves it as it is.
void refuse(httplib::Response& res, int status, const std::string& message) {
    answer(res, status, json{{"error", message}});
}

// The rank is passed in because it is not part of the entry: it is asked of the store at the time
// of the answer.
json resultJson(const GameEntry& entry, int64_t rank) {
    return json{{"id", entry.id},
                {"board", entry.board},
                {"rank", rank},
                {"score", entry.score},
                {"result", entry.result}};
}

// A whole number in [least, most] from a query parameter, or `fallback`
// when it is not given; false when it is not one.
bool parameter(const httplib::Request& req, const char* name, int64_t least, int64_t most,
               int64_t fallback, int64_t& value) {
    // The fallback is not checked against the range. After a false return `value` may hold part of
    // a number, so callers use it only on true.
    value = fallback;
    if (!req.has_param(name)) return true;
    const std::string text = req.get_param_value(name);
    // Eighteen digits stay below 10^18, which fits int64_t, so the sum below cannot overflow.
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        // "25" goes 0, 2, 25. A sign or a space has already been refused as a non-digit.
        value = value * 10 + (c - '0');
    }
    return value >= least && value <= most;
}

// Keeps references to the store, the options and the shipped stages, so all three must outlive it.
class Board {
public:
    Board(Store& store, const ServeOptions& options, const ShippedStages& stages,
          VerifierSetup setup)
        : store_(store),
          options_(options),
          stages_(stages),
          rate_(options.perMinute, options.burst),
          packs_(store, setup.folder),
          stageFolder_(setup.folder),
          pool_(std::move(setup), options.workers, options.queueBound) {}

    // The handlers capture `this`, so the Board must live for as long as the server listens.
    void route(httplib::Server& server) {
        server.set_pre_routing_handler(
            [this](const auto& req, auto& res) { return before(req, res); });
        // The form with a content reader leaves the body unread until the handler asks for it, so
        // submit can refuse an address or a name first.
        server.Post("/v1/games", [this](const auto& req, auto& res, const auto& reader) {
            submit(req, res, reader);
        });
        server.Post("/v1/packs", [this](const auto& req, auto& res, const auto& reader) {
            uploadPack(req, res, reader);
        });
        server.Get(R"(/v1/packs/([0-9a-f]{16}))",
                   [this](const auto& req, auto& res) { packBundle(req, res); });
        server.Get("/v1/boards", [this](const auto&, auto& res) { listBoards(res); });
        server.Get(R"(/v1/boards/([0-9a-f]{16}))",
                   [this](const auto& req, auto& res) { boardPage(req, res); });
        // At most 18 digits match, which keeps the std::stoll in gameBytes within range.
        server.Get(R"(/v1/games/([0-9]{1,18}))",
                   [this](const auto& req, auto& res) { gameBytes(req, res); });
        server.Get("/v1/health", [this](const auto&, auto& res) { health(res); });
        server.set_error_handler([](const auto&, auto& res) {
            // The server calls this for error answers made by handlers too; those already have a
            // body and keep it. Only bare errors, such as an unknown path, get a text here.
            if (!res.body.empty()) return;
            refuse(res, res.status,
                   res.status == 404 ? "no such thing here: see /v1/"
                                     : "the request cannot be answered");
        });
        // The handlers have no try blocks of their own: an exception that leaves one ends here as
        // a 503 the client may retry.
        server.set_exception_handler([](const auto&, auto& res, std::exception_ptr) {
            res.set_header("Retry-After", std::to_string(QueueFullRetrySeconds));
            refuse(res, 503, "the board's store cannot answer now");
        });
    }

private:
    Store& store_;
    const ServeOptions& options_;
    const ShippedStages& stages_;
    RateLimit rate_;
    PackShelf packs_;
    std::string stageFolder_;
    PageCache pages_{PageLife};
    // Declared last, so it is built last: its initialiser moves `setup` away, after packs_ and
    // stageFolder_ have read the folder from it. It is also the first member destroyed.
    VerifierPool pool_;

    // CORS on every answer; a preflight answered here; a game too long by
    // its Content-Length refused before a byte of it is read.
    httplib::Server::HandlerResponse before(const httplib::Request& req, httplib::Response& res) {
        res.set_header("Access-Control-Allow-Origin", "*");
        if (req.method == "OPTIONS") {
            res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
            res.set_header("Access-Control-Allow-Headers", "Content-Type");
            // In seconds: a browser may reuse the preflight's answer for a day.
            res.set_header("Access-Control-Max-Age", "86400");
            res.status = 204;
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.method == "POST" && req.has_header("Content-Length")) {
            const bool pack = req.path == "/v1/packs";
            const std::string length = req.get_header_value("Content-Length");
            // Nine digits fit any unsigned long, so stoul cannot go out of range, and a longer
            // header is refused unparsed. The leading "0" makes an empty header read as 0 instead
            // of throwing. A body sent without Content-Length passes here and is cut by readBody.
            if (length.size() > 9 ||
                std::stoul("0" + length) > (pack ? MaxPackBundleBytes : MaxGameBytes)) {
                refuse(res, 413, pack ? "a pack is at most 64 KB" : "a game is at most 256 KB");
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    }

    // The body, cut at `most` bytes (a 413 saying `tooLongMessage`) and at
    // bodySeconds; false with the answer given when it is cut.
    bool readBody(const httplib::ContentReader& reader, httplib::Response& res, std::string& body,
                  size_t most, const char* tooLongMessage) {
        // One deadline for the whole body, not for each piece. It is looked at only when a piece
        // arrives; a client that falls silent is ended by the server's read timeout.
        const Clock::time_point deadline =
            Clock::now() + std::chrono::seconds(options_.bodySeconds);
        bool tooLong = false, tooSlow = false;
        const bool whole = reader([&](const char* data, size_t size) {
            // The assignment sets the flag and its negation returns false, which stops the reader.
            // Checking before the append keeps `body` within `most`; a body of exactly `most`
            // bytes passes.
            if (body.size() + size > most) return !(tooLong = true);
            if (Clock::now() > deadline) return !(tooSlow = true);
            body.append(data, size);
            return true;
        });
        if (whole) return true;
        // Bytes of the cut body may still be on their way, and would be taken for the next request
        // if the connection were kept.
        res.set_header("Connection", "close");
        // With neither flag set the reader failed by itself, as when the client hangs up.
        if (tooLong)
            refuse(res, 413, tooLongMessage);
        else if (tooSlow)
            refuse(res, 408, "the bytes came too slowly");
        else
            refuse(res, 400, "the bytes were cut short");
        return false;
    }

    // The checks run from cheap to dear: no body is read before the address and name pass, and no
    // worker is asked before the screening and the lookup of an equal game. Each refusal writes
    // the answer and ends the handler.
    void submit(const httplib::Request& req, httplib::Response& res,
                const httplib::ContentReader& reader) {
        // Zero lets the request through. uploadPack asks the same limiter, so games and packs from
        // one address draw on one allowance.
        if (const int wait = rate_.secondsToWait(req.remote_addr)) {
            res.set_header("Retry-After", std::to_string(wait));
            return refuse(res, 429, "too many games from one address: try again later");
        }
        const std::string name = req.get_param_value("name");
        if (!validPlayerName(name)) {
            return refuse(res, 400,
                          "the name must be 1 to 16 letters, digits, spaces, '-', '_' or '.'");
        }
        std::string body;
        if (!readBody(reader, res, body, MaxGameBytes, "a game is at most 256 KB")) return;
        // The callback lets the screening ask the pack shelf about a board that is not the shipped
        // one.
        const Screening screening = screenSubmission(
            name, body, stages_, [this](const std::string& hash) { return packs_.ready(hash); });
        if (screening.status != 0) {
            // Only these two statuses leave a record in the refused list; the others are answered
            // and forgotten.
            if (screening.status == 409 || screening.status == 422) {
                keepRefusal(screening, name, screening.message, body);
            }
            return refuseWithRules(res, screening.status, screening.message);
        }
        // A game already on the board is answered with its stored entry and present rank, without
        // a second verification.
        if (const auto kept = store_.findGame(screening.contentHash)) {
            return answer(res, 200, resultJson(*kept, store_.rankOf(*kept)));
        }
        auto verdict = pool_.submit(Verification{VerifyTask::Game, ".", body});
        if (!verdict) {
            res.set_header("Retry-After", std::to_string(QueueFullRetrySeconds));
            return refuse(res, 503, "the board is verifying as many games as it can: try again");
        }
        // Blocks this server thread until a worker has played the game; serveBoard counts such
        // threads when it sizes its pool.
        const WorkerVerdict proof = verdict->get();
        // A mismatch answers 409 and every other failure 422. Both are kept as refusals, with the
        // worker's line as the verdict.
        if (proof.kind != VerdictKind::Ok) {
            keepRefusal(screening, name, proof.line, body);
            return refuseWithRules(res, proof.kind == VerdictKind::Mismatch ? 409 : 422,
                                   proof.line);
        }
        GameEntry entry;
        // Two equal games sent at once can both get past findGame. The one not added answers 200
        // instead of 201, and leaves the page cache alone.
        const bool added =
            store_.addGame(NewGame{screening.contentHash, entryOf(screening, name), body}, entry);
        if (added) pages_.wrote();
        answer(res, added ? 201 : 200, resultJson(entry, store_.rankOf(entry)));
    }

    // A stage pack: its board once it is checked and its solutions verify.
    void uploadPack(const httplib::Request& req, httplib::Response& res,
                    const httplib::ContentReader& reader) {
        if (const int wait = rate_.secondsToWait(req.remote_addr)) {
            res.set_header("Retry-After", std::to_string(wait));
            return refuse(res, 429, "too many uploads from one address: try again later");
        }
        std::string body;
        if (!readBody(reader, res, body, MaxPackBundleBytes, "a pack is at most 64 KB")) return;
        // acceptPack gets the pool because a pack's solutions are verified as well, so this call
        // can wait on workers too. Only a 201 changes what the pages show.
        const PackAnswer accepted = acceptPack(body, store_, pool_, stageFolder_);
        if (accepted.status == 201) pages_.wrote();
        if (accepted.retryAfter > 0) {
            res.set_header("Retry-After", std::to_string(accepted.retryAfter));
        }
        answer(res, accepted.status, accepted.body);
    }

    void packBundle(const httplib::Request& req, httplib::Response& res) {
        const auto pack = store_.pack(req.matches[1]);
        if (!pack) return refuse(res, 404, "no pack has that hash");
        res.set_content(pack->bundle, "text/plain");
    }

    // The id is not set here. The score, result, stage and frames are those the screening read;
    // submit calls this only after the worker's Ok.
    static GameEntry entryOf(const Screening& screening, const std::string& name) {
        GameEntry entry;
        entry.board = screening.board;
        entry.name = name;
        entry.score = screening.end.score;
        entry.result = resultName(screening.end.result);
        entry.stage = screening.end.stage;
        entry.frames = screening.end.frames;
        entry.date = utcNow();
        return entry;
    }

    // Hashes the body itself, so it does not depend on how far the screening came.
    void keepRefusal(const Screening& screening, const std::string& name,
                     const std::string& verdict, const std::string& body) {
        store_.addRefusal(
            Refusal{contentHash(body), screening.board, name, verdict, body, utcNow()},
            options_.keepRefused);
    }

    static void refuseWithRules(httplib::Response& res, int status, const std::string& message) {
        json body{{"error", message}};
        // A 409 also carries the board's rules number, which a client can compare with its own.
        if (status == 409) body["rules"] = boardRules();
        answer(res, status, body);
    }

    // A page kept a moment ago, or the one `read` makes, kept.
    template <typename Read>
    void cachedPage(httplib::Response& res, const std::string& key, Read read) {
        if (const auto kept = pages_.find(key)) {
            res.status = 200;
            return res.set_content(*kept, "application/json");
        }
        // Taken before the store is read. If a game is added while read() runs, the count has
        // moved on and keep() can tell that this page may lack it.
        const uint64_t writes = pages_.writes();
        read();
        // A refusal, such as the 404 for an unknown board, is not kept.
        if (res.status == 200) pages_.keep(key, res.body, writes);
    }

    void listBoards(httplib::Response& res) {
        // This key cannot clash with a page's, which starts with a 16-digit hash and contains
        // slashes.
        cachedPage(res, "boards", [&] { readBoards(res); });
    }

    void readBoards(httplib::Response& res) {
        std::map<std::string, int64_t> players;
        for (const BoardPlayers& board : store_.boards()) players[board.board] = board.players;
        // Takes a board's count out of the map, or gives 0 for a board nobody has played, which is
        // still listed.
        const auto take = [&](const std::string& hash) {
            const auto found = players.find(hash);
            if (found == players.end()) return int64_t(0);
            const int64_t count = found->second;
            players.erase(found);
            return count;
        };
        json boards = json::array();
        boards.push_back({{"hash", stages_.board},
                          {"name", ShippedBoardName},
                          {"players", take(stages_.board)}});
        for (const StoredPack& pack : store_.packs()) {
            boards.push_back(
                {{"hash", pack.hash}, {"name", pack.name}, {"players", take(pack.hash)}});
        }
        // What is left belongs to neither the shipped stages nor a stored pack. With counts A 5, B
        // 2 and C 1, A shipped and B a pack, only C comes here.
        for (const auto& [hash, count] : players) {
            boards.push_back({{"hash", hash}, {"name", "older stages"}, {"players", count}});
        }
        answer(res, 200, json{{"boards", boards}});
    }

    void boardPage(const httplib::Request& req, httplib::Response& res) {
        int64_t offset = 0, limit = 0;
        if (!parameter(req, "offset", 0, 1000000000, 0, offset) ||
            !parameter(req, "limit", 1, MaxPageEntries, DefaultPageEntries, limit)) {
            return refuse(res, 400, "offset is a whole number, limit one from 1 to 100");
        }
        const std::string board = req.matches[1];
        // The key is made of the parsed values, so a request without parameters and one with
        // offset=0&limit=20 share the page "hash/0/20".
        cachedPage(res, board + "/" + std::to_string(offset) + "/" + std::to_string(limit),
                   [&] { readPage(res, board, offset, limit); });
    }

    void readPage(httplib::Response& res, const std::string& board, int64_t offset, int64_t limit) {
        const std::vector<RankedEntry> page = store_.boardPage(board, offset, limit);
        // An empty page is a 404 only at offset 0, for a hash that is neither the shipped board
        // nor a pack. Reading past the end, say offset 40 on a board of 30, gives an empty list
        // with 200, so a client can page until nothing comes.
        if (page.empty() && board != stages_.board && offset == 0 && !store_.pack(board)) {
            return refuse(res, 404, "no board has that hash");
        }
        json entries = json::array();
        for (const RankedEntry& ranked : page) {
            const GameEntry& e = ranked.entry;
            entries.push_back({{"rank", ranked.rank},
                               {"name", e.name},
                               {"score", e.score},
                               {"result", e.result},
                               {"stage", e.stage},
                               {"frames", e.frames},
                               {"date", e.date},
                               {"id", e.id}});
        }
        answer(res, 200, json{{"entries", entries}});
    }

    void gameBytes(const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.matches[1];
        const auto bytes = store_.gameBytes(std::stoll(id));
        if (!bytes) return refuse(res, 404, "no game has that id");
        res.set_content(*bytes, "text/plain");
    }

    // Asks the store each time, past the page cache, so a store that throws shows up as a 503.
    void health(httplib::Response& res) {
        const StoreCounts counts = store_.counts();
        answer(res, 200,
               json{{"rules", boardRules()},
                    {"version", gameVersion()},
                    {"games", counts.games},
                    {"refused", counts.refused},
                    {"players", counts.players}});
    }
};

// Waits for SIGTERM or SIGINT (blocked in every thread) and stops the server.
void stopOnSignal(httplib::Server& server, sigset_t signals) {
    int signal = 0;
    sigwait(&signals, &signal);
    // Makes listen_after_bind return in serveBoard.
    server.stop();
}

}  // namespace

// Returns 2 when the stage folder cannot be made or the address cannot be bound, and 0 once the
// server has stopped.
int serveBoard(Store& store, const ServeOptions& options) {
    std::string error;
    const StageFolder folder = makeStageFolder(options.dataFolder, error);
    if (!folder.made()) {
        std::fprintf(stderr, "vesk_mirel_board: %s\n", error.c_str());
        return 2;
    }
    const ShippedStages stages = installedStages();
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // Must come before any thread is started: new threads inherit the mask. In a thread without
    // it, either signal would end the process by default instead of waiting for sigwait.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    httplib::Server server;
    // Threads for the clients; a verification holds one while it waits.
    const size_t threads = static_cast<size_t>(options.workers) + options.queueBound + 16;
    // The server takes ownership of the pool made here. With 4 workers and a queue of 32 it has 52
    // threads: 36 verifications may be waited for while 16 threads still answer reads.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // The larger of the two body limits, as it holds for every route; readBody keeps packs to
    // their smaller one.
    server.set_payload_max_length(MaxGameBytes);
    // Bounds each wait for bytes on the socket, while bodySeconds bounds the whole body.
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    // An answer's head and body go out at once, not held back for the
    // client's delayed acknowledgement (40 ms a read); a client reading
    // page after page keeps its connection (still closed after 5 s idle).
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(KeepAliveRequests);
    {
        // The inner block ends the Board, and its pool with it, after listening is over and while
        // the folder and stages it uses still exist.
        Board board(store, options, stages,
                    VerifierSetup{folder.program, folder.path, options.limits});
        board.route(server);
        // Binding comes before the stopper thread starts, so a failure can return with no thread
        // to join.
        if (!server.bind_to_port(options.host.c_str(), options.port)) {
            std::fprintf(stderr, "vesk_mirel_board: cannot listen on %s:%d\n", options.host.c_str(),
                         options.port);
            return 2;
        }
        std::thread stopper(stopOnSignal, std::ref(server), signals);
        std::printf("vesk_mirel_board: serving board %s on %s:%d\n", stages.board.c_str(),
                    options.host.c_str(), options.port);
        // The next call blocks until the server stops, so a line left in the buffer would not
        // reach a reader of a pipe or file.
        std::fflush(stdout);
        server.listen_after_bind();
        // Wakes the stopper when the server ended on its own.
        kill(getpid(), SIGTERM);
        // If a signal stopped the server, the stopper has already taken it; the extra SIGTERM
        // stays blocked and pending and does not cut the return short.
        stopper.join();
    }
    return 0;
}

// Plays the games one after another on a single worker. Refused games do not change the status: 0
// means the pass reached its end.
int reverifyBoard(Store& store, const std::string& dataFolder, const VerifyLimits& limits,
                  int64_t keepRefused) {
    std::string error;
    const StageFolder folder = makeStageFolder(dataFolder, error);
    if (!folder.made()) {
        std::fprintf(stderr, "vesk_mirel_board: %s\n", error.c_str());
        return 2;
    }
    const VerifierSetup setup{folder.program, folder.path, limits};
    VerifierWorker worker(setup);
    PackShelf packs(store, folder.path);
    int64_t checked = 0, refused = 0;
    // Walks by id, not by offset, so games refused on the way do not shift the next batch. With
    // ids 1 to 250 the batches end at 100, 200 and 250, and the empty fourth ends the loop.
    for (int64_t after = 0;;) {
        const std::vector<int64_t> ids = store.gameIds(after, 100);
        if (ids.empty()) break;
        for (const int64_t id : ids) {
            // Moved on before the game is loaded, so an id that is skipped or refused is not asked
            // for again.
            after = id;
            const auto game = store.game(id);
            // The game may have been removed since its id was listed; it is not counted.
            if (!game) continue;
            ++checked;
            // A pack's games are played on its stages: its folder is made.
            packs.ready(game->entry.board);
            const WorkerVerdict verdict =
                worker.verify(Verification{VerifyTask::Game, ".", game->bytes});
            // Every verdict but Ok moves the game to the refused list, not only a mismatch.
            if (verdict.kind == VerdictKind::Ok) continue;
            store.refuseGame(id, verdict.line, keepRefused);
            ++refused;
            std::printf("game %lld refused: %s\n", static_cast<long long>(id),
                        verdict.line.c_str());
        }
    }
    std::printf("%lld games verified again, %lld refused\n", static_cast<long long>(checked),
                static_cast<long long>(refused));
    return 0;
}
