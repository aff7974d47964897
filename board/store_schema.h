// The board's tables and the queries both stores ask, in the SQL that
// SQLite and PostgreSQL share; parameters are written '?' in order.
#pragma once

// An entry's columns, in GameEntry's order.
#define EntryColumns "id, board, name, score, result, stage, frames, date"

constexpr const char* SqliteSchema =
    "CREATE TABLE IF NOT EXISTS games (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " hash TEXT NOT NULL UNIQUE, board TEXT NOT NULL, name TEXT NOT NULL,"
    " score INTEGER NOT NULL, result TEXT NOT NULL, stage INTEGER NOT NULL,"
    " frames INTEGER NOT NULL, date TEXT NOT NULL, bytes BLOB NOT NULL);"
    "CREATE INDEX IF NOT EXISTS games_by_board ON games (board, name, score, frames, id);"
    "CREATE TABLE IF NOT EXISTS refused (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " hash TEXT NOT NULL, board TEXT NOT NULL, name TEXT NOT NULL, verdict TEXT NOT NULL,"
    " date TEXT NOT NULL, bytes BLOB NOT NULL);"
    "CREATE TABLE IF NOT EXISTS packs (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " hash TEXT NOT NULL UNIQUE, name TEXT NOT NULL, stages INTEGER NOT NULL,"
    " date TEXT NOT NULL, bundle BLOB NOT NULL);";

// How many other names have a game better than the entry's (a higher score,
// or as high in fewer Play frames, or as both and sent earlier). Parameters:
// board, name, score, score, frames, score, frames, id.
constexpr const char* RankOfQuery =
    "SELECT COUNT(DISTINCT name) FROM games WHERE board = ? AND name <> ? AND (score > ?"
    " OR (score = ? AND frames < ?) OR (score = ? AND frames = ? AND id < ?))";

// Every name's best game on a board, best first. Parameters: board, limit,
// offset.
constexpr const char* BoardPageQuery =
    "SELECT " EntryColumns " FROM (SELECT " EntryColumns
    ", ROW_NUMBER() OVER"
    " (PARTITION BY name ORDER BY score DESC, frames, id) AS place FROM games"
    " WHERE board = ?) AS best WHERE place = 1 ORDER BY score DESC, frames, id"
    " LIMIT ? OFFSET ?";

// Parameters: the content hash, board, name, score, result, stage, frames,
// date and bytes.
constexpr const char* InsertGame =
    "INSERT INTO games (hash, board, name, score, result, stage, frames, date, bytes)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (hash) DO NOTHING";

// Parameters: the content hash, board, name, verdict, date and bytes.
constexpr const char* InsertRefusal =
    "INSERT INTO refused (hash, board, name, verdict, date, bytes) VALUES (?, ?, ?, ?, ?, ?)";

// Keeps the last `?` refused games.
constexpr const char* TrimRefusals =
    "DELETE FROM refused WHERE id <= (SELECT MAX(id) FROM refused) - ?";

// A game by its id, or every game of a name.
constexpr const char* RemoveGames = "DELETE FROM games WHERE CAST(id AS TEXT) = ? OR name = ?";

constexpr const char* BoardsQuery =
    "SELECT board, COUNT(DISTINCT name) FROM games GROUP BY board ORDER BY board";

constexpr const char* CountsQuery =
    "SELECT (SELECT COUNT(*) FROM games), (SELECT COUNT(*) FROM refused),"
    " (SELECT COUNT(DISTINCT name) FROM games)";

// Parameters: the pack's hash, name, stages, date and bundle.
constexpr const char* InsertPack =
    "INSERT INTO packs (hash, name, stages, date, bundle) VALUES (?, ?, ?, ?, ?)"
    " ON CONFLICT (hash) DO NOTHING";

// A pack's columns, in StoredPack's order.
#define PackColumns "hash, name, stages, date"

constexpr const char* PacksQuery = "SELECT " PackColumns " FROM packs ORDER BY id";
