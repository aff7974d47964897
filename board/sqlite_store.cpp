#include "board/sqlite_store.h"

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>

#include "board/store_schema.h"
#include "board/utc_date.h"

namespace {

// One prepared statement, its parameters bound from 1 in order.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) fail();
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int64_t value) {
        sqlite3_bind_int64(statement_, ++bound_, value);
        return *this;
    }
    Statement& bind(const std::string& text) {
        sqlite3_bind_text(statement_, ++bound_, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bindBytes(const std::string& bytes) {
        sqlite3_bind_blob(statement_, ++bound_, bytes.data(), static_cast<int>(bytes.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // True while there is a row to read.
    bool step() {
        const int status = sqlite3_step(statement_);
        if (status == SQLITE_ROW) return true;
        if (status != SQLITE_DONE) fail();
        return false;
    }
    int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string text(int column) const {
        const void* bytes = sqlite3_column_blob(statement_, column);
        const int size = sqlite3_column_bytes(statement_, column);
        return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size))
                     : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int bound_ = 0;

    [[noreturn]] void fail() { throw std::runtime_error(sqlite3_errmsg(db_)); }
};

GameEntry entryAt(const Statement& row, int first) {
    GameEntry entry;
    entry.id = row.integer(first);
    entry.board = row.text(first + 1);
    entry.name = row.text(first + 2);
    entry.score = static_cast<int32_t>(row.integer(first + 3));
    entry.result = row.text(first + 4);
    entry.stage = static_cast<int32_t>(row.integer(first + 5));
    entry.frames = row.integer(first + 6);
    entry.date = row.text(first + 7);
    return entry;
}

class SqliteStore : public Store {
public:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    ~SqliteStore() override { sqlite3_close(db_); }

    std::optional<GameEntry> findGame(const std::string& contentHash) override {
        std::lock_guard lock(mutex_);
        Statement row(db_, "SELECT " EntryColumns " FROM games WHERE hash = ?");
        row.bind(contentHash);
        if (!row.step()) return std::nullopt;
        return entryAt(row, 0);
    }

    bool addGame(const NewGame& game, GameEntry& kept) override {
        std::lock_guard lock(mutex_);
        const GameEntry& e = game.entry;
        Statement insert(db_, InsertGame);
        insert.bind(game.contentHash).bind(e.board).bind(e.name).bind(e.score).bind(e.result);
        insert.bind(e.stage).bind(e.frames).bind(e.date).bindBytes(game.bytes);
        insert.step();
        const bool added = sqlite3_changes(db_) == 1;
        Statement row(db_, "SELECT " EntryColumns " FROM games WHERE hash = ?");
        row.bind(game.contentHash);
        row.step();
        kept = entryAt(row, 0);
        return added;
    }

    int64_t rankOf(const GameEntry& entry) override {
        std::lock_guard lock(mutex_);
        Statement row(db_, RankOfQuery);
        row.bind(entry.board).bind(entry.name).bind(entry.score).bind(entry.score);
        row.bind(entry.frames).bind(entry.score).bind(entry.frames).bind(entry.id);
        row.step();
        return row.integer(0) + 1;
    }

    void addRefusal(const Refusal& refusal, int64_t keep) override {
        std::lock_guard lock(mutex_);
        Transaction transaction(db_);
        insertRefusal(refusal);
        trimRefusals(keep);
        transaction.commit();
    }

    std::vector<RankedEntry> boardPage(const std::string& board, int64_t offset,
                                       int64_t limit) override {
        std::lock_guard lock(mutex_);
        Statement row(db_, BoardPageQuery);
        row.bind(board).bind(limit).bind(offset);
        std::vector<RankedEntry> page;
        while (row.step())
            page.push_back(RankedEntry{offset + 1 + int64_t(page.size()), entryAt(row, 0)});
        return page;
    }

    std::vector<BoardPlayers> boards() override {
        std::lock_guard lock(mutex_);
        Statement row(db_, BoardsQuery);
        std::vector<BoardPlayers> list;
        while (row.step()) list.push_back(BoardPlayers{row.text(0), row.integer(1)});
        return list;
    }

    std::optional<std::string> gameBytes(int64_t id) override {
        std::lock_guard lock(mutex_);
        Statement row(db_, "SELECT bytes FROM games WHERE id = ?");
        row.bind(id);
        if (!row.step()) return std::nullopt;
        return row.text(0);
    }

    StoreCounts counts() override {
        std::lock_guard lock(mutex_);
        Statement row(db_, CountsQuery);
        row.step();
        return StoreCounts{row.integer(0), row.integer(1), row.integer(2)};
    }

    std::vector<int64_t> gameIds(int64_t afterId, int64_t limit) override {
        std::lock_guard lock(mutex_);
        Statement row(db_, "SELECT id FROM games WHERE id > ? ORDER BY id LIMIT ?");
        row.bind(afterId).bind(limit);
        std::vector<int64_t> ids;
        while (row.step()) ids.push_back(row.integer(0));
        return ids;
    }

    std::optional<NewGame> game(int64_t id) override {
        std::lock_guard lock(mutex_);
        Statement row(db_, "SELECT " EntryColumns ", hash, bytes FROM games WHERE id = ?");
        row.bind(id);
        if (!row.step()) return std::nullopt;
        return NewGame{row.text(8), entryAt(row, 0), row.text(9)};
    }

    void refuseGame(int64_t id, const std::string& verdict, int64_t keep) override {
        std::lock_guard lock(mutex_);
        Transaction transaction(db_);
        Statement row(db_, "SELECT hash, board, name, bytes FROM games WHERE id = ?");
        row.bind(id);
        if (!row.step()) return;
        insertRefusal(
            Refusal{row.text(0), row.text(1), row.text(2), verdict, row.text(3), utcNow()});
        Statement remove(db_, "DELETE FROM games WHERE id = ?");
        remove.bind(id).step();
        trimRefusals(keep);
        transaction.commit();
    }

    int64_t removeGames(const std::string& idOrName) override {
        std::lock_guard lock(mutex_);
        Statement remove(db_, RemoveGames);
        remove.bind(idOrName).bind(idOrName).step();
        return sqlite3_changes(db_);
    }

    bool addPack(const StoredPack& pack) override {
        std::lock_guard lock(mutex_);
        Statement insert(db_, InsertPack);
        insert.bind(pack.hash).bind(pack.name).bind(pack.stages).bind(pack.date);
        insert.bindBytes(pack.bundle).step();
        return sqlite3_changes(db_) == 1;
    }

    std::optional<StoredPack> pack(const std::string& hash) override {
        std::lock_guard lock(mutex_);
        Statement row(db_, "SELECT " PackColumns ", bundle FROM packs WHERE hash = ?");
        row.bind(hash);
        if (!row.step()) return std::nullopt;
        StoredPack found = packAt(row);
        found.bundle = row.text(4);
        return found;
    }

    std::vector<StoredPack> packs() override {
        std::lock_guard lock(mutex_);
        Statement row(db_, PacksQuery);
        std::vector<StoredPack> list;
        while (row.step()) list.push_back(packAt(row));
        return list;
    }

private:
    sqlite3* db_;
    std::mutex mutex_;

    static StoredPack packAt(const Statement& row) {
        return StoredPack{row.text(0), row.text(1), static_cast<int32_t>(row.integer(2)),
                          row.text(3), ""};
    }

    // Rolled back unless committed.
    class Transaction {
    public:
        explicit Transaction(sqlite3* db) : db_(db) { Statement(db_, "BEGIN IMMEDIATE").step(); }
        ~Transaction() {
            if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        void commit() {
            Statement(db_, "COMMIT").step();
            done_ = true;
        }

    private:
        sqlite3* db_;
        bool done_ = false;
    };

    void insertRefusal(const Refusal& r) {
        Statement insert(db_, InsertRefusal);
        insert.bind(r.contentHash).bind(r.board).bind(r.name).bind(r.verdict).bind(r.date);
        insert.bindBytes(r.bytes);
        insert.step();
    }

    void trimRefusals(int64_t keep) {
        Statement trim(db_, TrimRefusals);
        trim.bind(keep).step();
    }
};

bool run(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : "unknown error";
    sqlite3_free(message);
    return false;
}

}  // namespace

std::unique_ptr<Store> openSqliteStore(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open the SQLite file '" + path + "': " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    // Another server on the same file waits its turn rather than failing.
    sqlite3_busy_timeout(db, 10000);
    std::string why;
    if (!run(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", why) ||
        !run(db, SqliteSchema, why)) {
        error = "cannot use the SQLite file '" + path + "': " + why;
        sqlite3_close(db);
        return nullptr;
    }
    return std::make_unique<SqliteStore>(db);
}
