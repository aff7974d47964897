// The text files the game reads its stages from.
#pragma once

namespace platform::common {

constexpr int MaxOpenFiles = 16;
constexpr unsigned MaxTextFileBytes = 1u << 20;

void closeAllFiles();

}  // namespace platform::common
