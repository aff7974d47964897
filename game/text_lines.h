// The plain-text files (replays, settings, scores, pack.txt) are read a line
// at a time and split into words alike.
#pragma once

#include <string_view>
#include <vector>

// The first line of `text` without its end (LF or CR LF), taken off `text`.
std::string_view takeLine(std::string_view& text);
// The words of a line: runs of characters between spaces and tabs.
std::vector<std::string_view> words(std::string_view line);
// `text` without the spaces and tabs at its ends.
std::string_view trimmed(std::string_view text);
