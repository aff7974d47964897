// What a board keeps: the games that verified (their bytes, their entry on
// their board) and, bounded, the refused ones with their verdict. One
// interface, one implementation a kind of database (SQLite for a file,
// PostgreSQL for a postgresql:// address); every call is one transaction,
// done and durable when it returns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GameEntry {
    int64_t id = 0;
    std::string board;  // the stage set's hash
    std::string name;
    int32_t score = 0;
    std::string result;  // "won" or "lost"
    int32_t stage = 0;
    int64_t frames = 0;  // Play frames
    std::string date;    // UTC, "2026-12-18T08:40:00Z"
};

struct NewGame {
    std::string contentHash;  // of the bytes, the same replay's key
    GameEntry entry;          // id and date are the store's
    std::string bytes;
};

struct Refusal {
    std::string contentHash;
    std::string board;
    std::string name;
    std::string verdict;  // the verifier's line
    std::string bytes;
    std::string date;
};

struct RankedEntry {
    int64_t rank = 0;
    GameEntry entry;
};

struct BoardPlayers {
    std::string board;
    int64_t players = 0;
};

// A stage pack that was accepted (docs/board.md, "Packs"): its board's hash
// (the hash of its stage files), its name and its bundle, as uploaded.
struct StoredPack {
    std::string hash;
    std::string name;
    int32_t stages = 0;
    std::string date;
    std::string bundle;
};

struct StoreCounts {
    int64_t games = 0;
    int64_t refused = 0;
    int64_t players = 0;
};

class Store {
public:
    virtual ~Store() = default;

    // The game with these bytes, when it is kept.
    virtual std::optional<GameEntry> findGame(const std::string& contentHash) = 0;
    // Keeps a verified game and gives its entry with its id (true). When the
    // same bytes were kept meanwhile (by another server), gives that entry
    // (false).
    virtual bool addGame(const NewGame& game, GameEntry& kept) = 0;
    // The place `entry` takes among the best game of every other name.
    virtual int64_t rankOf(const GameEntry& entry) = 0;
    // Keeps a refused game; the oldest beyond `keep` are dropped.
    virtual void addRefusal(const Refusal& refusal, int64_t keep) = 0;
    // Each name's best game on `board`, best first from `offset`.
    virtual std::vector<RankedEntry> boardPage(const std::string& board, int64_t offset,
                                               int64_t limit) = 0;
    // Every board that has a game, with its number of names.
    virtual std::vector<BoardPlayers> boards() = 0;
    virtual std::optional<std::string> gameBytes(int64_t id) = 0;
    virtual StoreCounts counts() = 0;
    // The kept games' ids, in order, from `afterId` on, at most `limit`.
    virtual std::vector<int64_t> gameIds(int64_t afterId, int64_t limit) = 0;
    virtual std::optional<NewGame> game(int64_t id) = 0;
    // The game leaves the board for the refused list with `verdict`.
    virtual void refuseGame(int64_t id, const std::string& verdict, int64_t keep) = 0;
    // Removes the game of this id, or every game of this name: how many.
    virtual int64_t removeGames(const std::string& idOrName) = 0;
    // Keeps an accepted pack (true); false when a pack of its hash is kept.
    virtual bool addPack(const StoredPack& pack) = 0;
    virtual std::optional<StoredPack> pack(const std::string& hash) = 0;
    // Every kept pack, the first accepted first; their bundles left out.
    virtual std::vector<StoredPack> packs() = 0;
};
