// A file system path from UTF-8 text, as the game keeps every file name
// (std::filesystem::u8path is deprecated from C++20 on).
#pragma once

#include <filesystem>
#include <string>

namespace platform {

inline std::filesystem::path utf8Path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace platform
