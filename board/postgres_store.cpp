/*
 * Keeps the board's games, refusals and packs in PostgreSQL through libpq. openPostgresStore opens
 * a fixed number of connections, makes the tables over the first, and hands them all to
 * PostgresStore. Its public methods take a Lease on one connection, waiting when none is free, run
 * their statements with Connection::run and copy what they need out of Rows; the lease returns the
 * connection as the method ends. Storing a refusal or moving a game to the refused list takes
 * several statements, held together by Transaction. Database errors leave the methods as
 * exceptions, while openPostgresStore turns them into its error text.
 */
#include "board/postgres_store.h"

#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "board/store_schema.h"
#include "board/utc_date.h"

namespace {

constexpr int Connections = 4;

constexpr const char* PostgresSchema =
    "CREATE TABLE IF NOT EXISTS games (id BIGSERIAL PRIMARY KEY,"
    " hash TEXT NOT NULL UNIQUE, board TEXT NOT NULL, name TEXT NOT NULL,"
    " score INTEGER NOT NULL, result TEXT NOT NULL, stage INTEGER NOT NULL,"
    " frames BIGINT NOT NULL, date TEXT NOT NULL, bytes BYTEA NOT NULL);"
    "CREATE INDEX IF NOT EXISTS games_by_board ON games (board, name, score, frames, id);"
    "CREATE TABLE IF NOT EXISTS refused (id BIGSERIAL PRIMARY KEY,"
    " hash TEXT NOT NULL, board TEXT NOT NULL, name TEXT NOT NULL, verdict TEXT NOT NULL,"
    " date TEXT NOT NULL, bytes BYTEA NOT NULL);"
    "CREATE TABLE IF NOT EXISTS packs (id BIGSERIAL PRIMARY KEY,"
    " hash TEXT NOT NULL UNIQUE, name TEXT NOT NULL, stages INTEGER NOT NULL,"
    " date TEXT NOT NULL, bundle BYTEA NOT NULL);";

// The shared queries' '?' as PostgreSQL's $1, $2, ...
std::string numbered(const char* sql) {
    // 'a = ? AND b = ?' becomes 'a = $1 AND b = $2'. Each mark gets a number of its own, so a
    // value used twice is passed twice, as in rankOf and removeGames. A question mark inside a
    // quoted text would be replaced too.
    std::string text;
    int next = 0;
    for (const char* c = sql; *c; ++c) {
        if (*c == '?') {
            text += '$';
            text += std::to_string(++next);
        } else {
            text += *c;
        }
    }
    return text;
}

// A query's parameters: text, or bytes sent as they are.
struct Parameter {
    std::string value;
    bool bytes = false;
};

// Owns one query's result and frees it with PQclear, so it cannot be copied. Its getters return
// copies, which stay valid after it is gone.
class Rows {
public:
    explicit Rows(PGresult* result) : result_(result) {}
    ~Rows() { PQclear(result_); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    int count() const { return PQntuples(result_); }
    std::string text(int row, int column) const {
        // The length comes from libpq because bytes read in binary form may hold zeros, where a
        // plain C string would end.
        return std::string(PQgetvalue(result_, row, column),
                           static_cast<size_t>(PQgetlength(result_, row, column)));
    }
    int64_t integer(int row, int column) const { return std::stoll(text(row, column)); }
    GameEntry entry(int row) const {
        // The columns go by position, so EntryColumns has to keep this order, with numbers at 0,
        // 3, 5 and 6 and text elsewhere. game() reads its hash at column 8, just after these.
        return GameEntry{integer(row, 0), text(row, 1),
                         text(row, 2),    static_cast<int32_t>(integer(row, 3)),
                         text(row, 4),    static_cast<int32_t>(integer(row, 5)),
                         integer(row, 6), text(row, 7)};
    }

private:
    PGresult* result_;
};

class Connection {
public:
    explicit Connection(PGconn* connection) : connection_(connection) {}
    ~Connection() { PQfinish(connection_); }

    // The rows of `sql`; bytesOut: the results as their bytes (one column of
    // bytes alone). Throws when the server refuses or cannot be reached.
    std::unique_ptr<Rows> run(const std::string& sql, const std::vector<Parameter>& parameters = {},
                              bool bytesOut = false) {
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        for (const Parameter& p : parameters) {
            // These pointers reach into parameters, which outlives the call. libpq reads a text
            // value up to its closing zero and uses the length only for bytes.
            values.push_back(p.value.data());
            lengths.push_back(static_cast<int>(p.value.size()));
            formats.push_back(p.bytes ? 1 : 0);
        }
        // A connection lost (the server restarted) is made again once.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The null leaves the parameter types to the server, so a number sent as decimal text
            // is read as the type its place in the query calls for.
            PGresult* result =
                PQexecParams(connection_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                             values.data(), lengths.data(), formats.data(), bytesOut ? 1 : 0);
            const ExecStatusType status = PQresultStatus(result);
            if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
                return std::make_unique<Rows>(result);
            }
            const std::string message = PQerrorMessage(connection_);
            PQclear(result);
            // A connection still in order means the statement itself was refused, so it is not
            // sent again. Otherwise the first attempt resets the connection and the second gives
            // up.
            if (PQstatus(connection_) == CONNECTION_OK || attempt == 1) {
                throw std::runtime_error(message);
            }
            PQreset(connection_);
        }
        throw std::runtime_error("the database cannot be reached");
    }

    // Statements without parameters, one after the other.
    void script(const char* sql) {
        // PQexec takes several statements in one text, which PQexecParams does not. The server
        // runs them as one transaction, so a failing statement undoes those before it.
        PGresult* result = PQexec(connection_, sql);
        const bool done = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!done) throw std::runtime_error(PQerrorMessage(connection_));
    }

private:
    PGconn* connection_;
};

Parameter number(int64_t value) { return Parameter{std::to_string(value)}; }

class PostgresStore : public Store {
public:
    explicit PostgresStore(std::vector<std::unique_ptr<Connection>> connections)
        : all_(std::move(connections)) {
        for (auto& connection : all_) free_.push_back(connection.get());
    }

    std::optional<GameEntry> findGame(const std::string& contentHash) override {
        Lease lease(*this);
        const auto rows = lease->run(ByHash, {{contentHash}});
        if (rows->count() == 0) return std::nullopt;
        return rows->entry(0);
    }

    bool addGame(const NewGame& game, GameEntry& kept) override {
        Lease lease(*this);
        const GameEntry& e = game.entry;
        // RETURNING gives a row only when one was inserted, so the count tells a new game from one
        // whose hash is kept already. The read by hash then fills kept in both cases.
        const auto added = lease->run(numbered(InsertGame) + " RETURNING id", {{game.contentHash},
                                                                               {e.board},
                                                                               {e.name},
                                                                               number(e.score),
                                                                               {e.result},
                                                                               number(e.stage),
                                                                               number(e.frames),
                                                                               {e.date},
                                                                               {game.bytes, true}});
        kept = lease->run(ByHash, {{game.contentHash}})->entry(0);
        return added->count() == 1;
    }

    int64_t rankOf(const GameEntry& e) override {
        Lease lease(*this);
        // The marks ask for the score three times and the frames twice, in this order. One is
        // added to the number that comes back, so 0 gives rank 1.
        return lease
                   ->run(numbered(RankOfQuery), {{e.board},
                                                 {e.name},
                                                 number(e.score),
                                                 number(e.score),
                                                 number(e.frames),
                                                 number(e.score),
                                                 number(e.frames),
                                                 number(e.id)})
                   ->integer(0, 0) +
               1;
    }

    void addRefusal(const Refusal& refusal, int64_t keep) override {
        Lease lease(*this);
        // The transaction is declared after the lease, so it ends before the connection goes back
        // to the pool. Adding and trimming show together or not at all.
        Transaction transaction(*lease);
        insertRefusal(*lease, refusal);
        lease->run(numbered(TrimRefusals), {number(keep)});
        transaction.commit();
    }

    std::vector<RankedEntry> boardPage(const std::string& board, int64_t offset,
                                       int64_t limit) override {
        Lease lease(*this);
        // The query takes the limit before the offset, the reverse of the arguments.
        const auto rows =
            lease->run(numbered(BoardPageQuery), {{board}, number(limit), number(offset)});
        std::vector<RankedEntry> page;
        // Ranks follow from the position: with offset 20 the first row is 21 and the third 23.
        for (int i = 0; i < rows->count(); ++i) page.push_back({offset + 1 + i, rows->entry(i)});
        return page;
    }

    std::vector<BoardPlayers> boards() override {
        Lease lease(*this);
        const auto rows = lease->run(BoardsQuery);
        std::vector<BoardPlayers> list;
        for (int i = 0; i < rows->count(); ++i)
            list.push_back({rows->text(i, 0), rows->integer(i, 1)});
        return list;
    }

    std::optional<std::string> gameBytes(int64_t id) override {
        Lease lease(*this);
        // The last argument asks for the result in binary, so the bytes arrive as stored and need
        // no decoding from PostgreSQL's text form of BYTEA.
        const auto rows = lease->run("SELECT bytes FROM games WHERE id = $1", {number(id)}, true);
        if (rows->count() == 0) return std::nullopt;
        return rows->text(0, 0);
    }

    StoreCounts counts() override {
        Lease lease(*this);
        const auto rows = lease->run(CountsQuery);
        return StoreCounts{rows->integer(0, 0), rows->integer(0, 1), rows->integer(0, 2)};
    }

    std::vector<int64_t> gameIds(int64_t afterId, int64_t limit) override {
        Lease lease(*this);
        const auto rows = lease->run("SELECT id FROM games WHERE id > $1 ORDER BY id LIMIT $2",
                                     {number(afterId), number(limit)});
        std::vector<int64_t> ids;
        for (int i = 0; i < rows->count(); ++i) ids.push_back(rows->integer(i, 0));
        return ids;
    }

    std::optional<NewGame> game(int64_t id) override {
        Lease lease(*this);
        const auto rows =
            lease->run("SELECT " EntryColumns ", hash FROM games WHERE id = $1", {number(id)});
        if (rows->count() == 0) return std::nullopt;
        // The binary form applies to a whole result, so the bytes need a query of their own. No
        // transaction ties the two, so the game may be gone by the second, which is why the count
        // is checked again.
        const auto bytes = lease->run("SELECT bytes FROM games WHERE id = $1", {number(id)}, true);
        if (bytes->count() == 0) return std::nullopt;
        return NewGame{rows->text(0, 8), rows->entry(0), bytes->text(0, 0)};
    }

    void refuseGame(int64_t id, const std::string& verdict, int64_t keep) override {
        Lease lease(*this);
        Transaction transaction(*lease);
        // FOR UPDATE locks the row until the transaction ends, so no other connection can delete
        // it before the reads and the delete below.
        const auto rows = lease->run("SELECT hash, board, name FROM games WHERE id = $1 FOR UPDATE",
                                     {number(id)});
        // Leaving here rolls back the transaction, which has changed nothing.
        if (rows->count() == 0) return;
        const auto bytes = lease->run("SELECT bytes FROM games WHERE id = $1", {number(id)}, true);
        insertRefusal(*lease, Refusal{rows->text(0, 0), rows->text(0, 1), rows->text(0, 2), verdict,
                                      bytes->text(0, 0), utcNow()});
        lease->run("DELETE FROM games WHERE id = $1", {number(id)});
        lease->run(numbered(TrimRefusals), {number(keep)});
        transaction.commit();
    }

    int64_t removeGames(const std::string& idOrName) override {
        Lease lease(*this);
        // Each deleted row returns its id, so the count of rows is the number removed.
        return lease->run(numbered(RemoveGames) + " RETURNING id", {{idOrName}, {idOrName}})
            ->count();
    }

    bool addPack(const StoredPack& pack) override {
        Lease lease(*this);
        return lease
                   ->run(numbered(InsertPack) + " RETURNING id", {{pack.hash},
                                                                  {pack.name},
                                                                  number(pack.stages),
                                                                  {pack.date},
                                                                  {pack.bundle, true}})
                   ->count() == 1;
    }

    std::optional<StoredPack> pack(const std::string& hash) override {
        Lease lease(*this);
        const auto rows = lease->run("SELECT " PackColumns " FROM packs WHERE hash = $1", {{hash}});
        if (rows->count() == 0) return std::nullopt;
        const auto bundle = lease->run("SELECT bundle FROM packs WHERE hash = $1", {{hash}}, true);
        if (bundle->count() == 0) return std::nullopt;
        StoredPack found = packAt(*rows, 0);
        found.bundle = bundle->text(0, 0);
        return found;
    }

    std::vector<StoredPack> packs() override {
        Lease lease(*this);
        const auto rows = lease->run(PacksQuery);
        std::vector<StoredPack> list;
        for (int i = 0; i < rows->count(); ++i) list.push_back(packAt(*rows, i));
        return list;
    }

private:
    const std::string ByHash = "SELECT " EntryColumns " FROM games WHERE hash = $1";
    std::vector<std::unique_ptr<Connection>> all_;
    std::vector<Connection*> free_;
    std::mutex mutex_;
    std::condition_variable returned_;

    // A connection of the pool for one call.
    class Lease {
    public:
        // wait gives up the mutex while it sleeps and tests free_ again on waking, so back() is
        // never called on an empty list. A method must not take a second lease while holding one:
        // calls that each hold one and wait for another could block for good.
        explicit Lease(PostgresStore& store) : store_(store) {
            std::unique_lock lock(store.mutex_);
            store.returned_.wait(lock, [&] { return !store.free_.empty(); });
            connection_ = store.free_.back();
            store.free_.pop_back();
        }
        ~Lease() {
            {
                std::lock_guard lock(store_.mutex_);
                store_.free_.push_back(connection_);
            }
            store_.returned_.notify_one();
        }
        Connection* operator->() { return connection_; }
        Connection& operator*() { return *connection_; }

    private:
        PostgresStore& store_;
        Connection* connection_;
    };

    // Rolled back unless committed.
    class Transaction {
    public:
        explicit Transaction(Connection& connection) : connection_(connection) {
            connection_.run("BEGIN");
        }
        ~Transaction() {
            if (done_) return;
            // A destructor must not throw, least of all while another exception is passing, so a
            // failed ROLLBACK is dropped.
            try {
                connection_.run("ROLLBACK");
            } catch (const std::exception&) {
            }
        }
        void commit() {
            connection_.run("COMMIT");
            // Set only once COMMIT has worked; when it throws, the destructor still tries to roll
            // back.
            done_ = true;
        }

    private:
        Connection& connection_;
        bool done_ = false;
    };

    // Takes the columns by position, as PackColumns and PacksQuery have to give them: two texts, a
    // number, a text. pack() adds the bundle from a second query, since bytes are read in binary.
    static StoredPack packAt(const Rows& rows, int row) {
        return StoredPack{rows.text(row, 0), rows.text(row, 1),
                          static_cast<int32_t>(rows.integer(row, 2)), rows.text(row, 3), ""};
    }

    static void insertRefusal(Connection& connection, const Refusal& r) {
        connection.run(
            numbered(InsertRefusal),
            {{r.contentHash}, {r.board}, {r.name}, {r.verdict}, {r.date}, {r.bytes, true}});
    }
};

}  // namespace

std::unique_ptr<Store> openPostgresStore(const std::string& address, std::string& error) {
    std::vector<std::unique_ptr<Connection>> connections;
    for (int i = 0; i < Connections; ++i) {
        PGconn* connection = PQconnectdb(address.c_str());
        if (PQstatus(connection) != CONNECTION_OK) {
            // The message belongs to the connection, so it is copied before PQfinish. Connections
            // opened earlier are closed as the vector goes.
            error =
                std::string("cannot reach the PostgreSQL server: ") + PQerrorMessage(connection);
            PQfinish(connection);
            return nullptr;
        }
        connections.push_back(std::make_unique<Connection>(connection));
    }
    try {
        // Servers starting side by side make the tables one at a time.
        Connection& first = *connections.front();
        // The lock belongs to the session, so lock and unlock have to use the same number on the
        // same connection. When the schema fails, closing the connections on return lets it go.
        first.run("SELECT pg_advisory_lock(7418)");
        first.script(PostgresSchema);
        first.run("SELECT pg_advisory_unlock(7418)");
    } catch (const std::exception& problem) {
        error = std::string("cannot use the PostgreSQL database: ") + problem.what();
        return nullptr;
    }
    return std::make_unique<PostgresStore>(std::move(connections));
}
