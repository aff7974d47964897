// The date a board gives its entries: UTC, "2026-12-18T08:40:00Z".
#pragma once

#include <string>

std::string utcNow();
