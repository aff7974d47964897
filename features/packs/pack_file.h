// pack.txt, the file that makes a folder a stage pack (docs/pack-format.md):
// its name, author, version and number of stages. A plain struct over fixed
// arrays; the reader takes the file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/stage_naming.h"

constexpr int PackFormatVersion = 1;
constexpr int MaxPackStages = MaxStages;
constexpr int MaxPackTextLength = 40;
// Larger files are refused unread.
constexpr size_t MaxPackFileBytes = 4096;

struct PackInfo {
    char name[MaxPackTextLength + 1];
    char author[MaxPackTextLength + 1];
    char version[MaxPackTextLength + 1];
    int32_t stages;  // 1..99
};

// Why a pack.txt cannot be used: the line (0 for the whole file) and what.
struct PackError {
    int line = 0;
    std::string message;
};

// False with the line and what is wrong unless `text` is a whole pack.txt
// of this format version.
bool readPackFile(std::string_view text, PackInfo& info, PackError& error);

// "pack.txt line 3: ..." or "pack.txt: ...".
std::string describe(const PackError& error);
