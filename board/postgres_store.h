// The board's store on a PostgreSQL server (15 or later), for several board
// servers sharing one database: each commit is durable when it returns.
#pragma once

#include <memory>
#include <string>

#include "board/store.h"

std::unique_ptr<Store> openPostgresStore(const std::string& address, std::string& error);
