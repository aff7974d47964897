/*
 * Cuts text into lines and words without copying: the views returned point into the caller's
 * characters, which must outlive them.
 */
#include "game/text_lines.h"

std::string_view takeLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a line feed the rest is the last line and text becomes empty, which ends a caller's
    // loop.
    text.remove_prefix(end == text.npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        size_t stop = at;
        while (stop < line.size() && line[stop] != ' ' && line[stop] != '\t') ++stop;
        // Blanks at the line's end leave stop equal to at, so no empty word is added.
        if (stop > at) parts.push_back(line.substr(at, stop - at));
        at = stop;
    }
    return parts;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}
