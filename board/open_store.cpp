/*
 * Picks the store by the address's prefix: two PostgreSQL spellings, and anything else opens as an
 * SQLite file.
 */
#include "board/open_store.h"

#include "board/postgres_store.h"
#include "board/sqlite_store.h"

std::unique_ptr<Store> openStore(const std::string& address, std::string& error) {
    if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0) {
        return openPostgresStore(address, error);
    }
    return openSqliteStore(address, error);
}
