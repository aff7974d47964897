// The board's store in one SQLite file: WAL, synchronous=FULL, so that a
// game answered 201 survives the machine's fall.
#pragma once

#include <memory>
#include <string>

#include "board/store.h"

std::unique_ptr<Store> openSqliteStore(const std::string& path, std::string& error);
