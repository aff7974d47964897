// Which store a board keeps its games in, by its address.
#pragma once

#include <memory>
#include <string>

#include "board/store.h"

// The store at `address`: a postgresql:// address, or an SQLite file made
// when missing. Null with `error` saying why when it cannot be opened.
std::unique_ptr<Store> openStore(const std::string& address, std::string& error);
