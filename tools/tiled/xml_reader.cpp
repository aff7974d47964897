/*
 * Cuts XML text into tokens with one position that moves forward over the caller's text. next()
 * skips comments and processing instructions, hands tags to readStartTag and readEndTag, and
 * returns what lies between them as Text. Names, values and text are views into the input, so it
 * must outlive the reader and whatever was taken from it. A stack of open names checks that end
 * tags match and gives the depth. Each fault goes through failAt, which ends the reading for good.
 */
#include "tools/tiled/xml_reader.h"

#include <algorithm>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

bool isNameCharacter(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

XmlReader::XmlReader(std::string_view text) : all(text) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // A UTF-8 byte order mark would otherwise be refused as text before the root element.
    if (all.substr(0, ByteOrderMark.size()) == ByteOrderMark) position = ByteOrderMark.size();
}

XmlReader::Token XmlReader::failAt(size_t place, const std::string& what) {
    const size_t line =
        1 + static_cast<size_t>(
                std::count(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(place), '\n'));
    faultText = "line " + std::to_string(line) + ": " + what;
    ended = true;
    return Token::Fault;
}

// Searches from the current position, so callers first step over the opening mark. For "<!-->" the
// search starts at the last character, and the comment is not taken as closed. On failure the
// position stays put.
bool XmlReader::skipPast(std::string_view end) {
    const size_t found = all.find(end, position);
    if (found == std::string_view::npos) return false;
    position = found + end.size();
    return true;
}

// Gives an empty view and does not move when no name starts here; the callers treat that as a
// fault.
std::string_view XmlReader::readName() {
    const size_t start = position;
    if (position < all.size() && isNameStart(all[position])) {
        ++position;
        while (position < all.size() && isNameCharacter(all[position])) ++position;
    }
    return all.substr(start, position - start);
}

void XmlReader::skipSpace() {
    while (position < all.size() && isSpace(all[position])) ++position;
}

XmlReader::Token XmlReader::next() {
    // An ended reader repeats its last answer; faultText is filled only by failAt and so tells the
    // two apart.
    if (ended) return faultText.empty() ? Token::End : Token::Fault;
    // The second half of an empty element such as <a/>. The name and depth are still those of its
    // Open, so both tokens agree.
    if (pendingClose) {
        pendingClose = false;
        return Token::Close;
    }
    while (position < all.size()) {
        if (all[position] == '<') {
            const size_t start = position;
            const std::string_view rest = all.substr(position);
            if (rest.starts_with("<!--")) {
                position += 4;
                if (!skipPast("-->")) return failAt(start, "a comment that never ends");
                continue;
            }
            if (rest.starts_with("<?")) {
                position += 2;
                if (!skipPast("?>"))
                    return failAt(start, "a processing instruction that never ends");
                continue;
            }
            // Tested after "<!--", which begins with the same two characters.
            if (rest.starts_with("<!")) return failAt(start, "a DOCTYPE or CDATA section");
            return rest.starts_with("</") ? readEndTag() : readStartTag();
        }
        const size_t start = position;
        // Without another '<' the find gives npos, and min turns that into the end of the text.
        position = std::min(all.find('<', position), all.size());
        current = all.substr(start, position - start);
        if (openCount > 0) {
            currentDepth = openCount;
            return Token::Text;
        }
        // Outside the root element only white space may stand. The fault points at the first other
        // character, not at the start of the run.
        const auto stray = std::find_if_not(current.begin(), current.end(), isSpace);
        if (stray != current.end()) {
            return failAt(
                start + static_cast<size_t>(stray - current.begin()),
                rootSeen ? "text after the root element" : "text before the root element");
        }
    }
    // The text has run out, which is a proper end only when the stack is empty and a root element
    // was seen.
    if (openCount > 0) {
        return failAt(all.size(),
                      "the text ends inside <" + std::string(open[openCount - 1]) + ">");
    }
    if (!rootSeen) return failAt(all.size(), "no element");
    ended = true;
    return Token::End;
}

XmlReader::Token XmlReader::readStartTag() {
    const size_t start = position;
    ++position;
    current = readName();
    if (current.empty()) return failAt(start, "'<' that starts no tag");
    if (openCount == 0 && rootSeen) return failAt(start, "a second root element");
    // Tested before anything is stored, as the stack has exactly MaxDepth places. An empty element
    // is held to the same limit although it takes no place.
    if (openCount == MaxDepth) {
        return failAt(start, "elements nested deeper than " + std::to_string(MaxDepth));
    }
    const Token token = readAttributes();
    if (token == Token::Fault) return token;
    rootSeen = true;
    currentDepth = openCount + 1;
    // An empty element is not pushed, since no end tag will come to pop it; the next call gives
    // its Close.
    if (pendingClose) return Token::Open;
    open[static_cast<size_t>(openCount++)] = current;
    return Token::Open;
}

// After a start tag's name, to its '>' or '/>'.
XmlReader::Token XmlReader::readAttributes() {
    // Attributes last until the next start tag is read, so they must be fetched before then.
    attributeCount = 0;
    while (true) {
        const size_t before = position;
        skipSpace();
        if (position >= all.size()) return failAt(position, "a tag that never ends");
        if (all[position] == '>') {
            ++position;
            return Token::Open;
        }
        if (all.substr(position, 2) == "/>") {
            position += 2;
            pendingClose = true;
            return Token::Open;
        }
        const size_t start = position;
        const std::string_view name = readName();
        // An unmoved position means no space came before the name, so a="1"b="2" is refused at b.
        if (name.empty() || before == start) {
            return failAt(start, "a tag with a stray character");
        }
        skipSpace();
        if (position >= all.size() || all[position] != '=') {
            return failAt(start, "an attribute without a value");
        }
        ++position;
        skipSpace();
        // At the end of the text the zero character fails the quote test below, so nothing is read
        // past the end.
        const char quote = position < all.size() ? all[position] : '\0';
        if (quote != '"' && quote != '\'')
            return failAt(start, "an attribute value without quotes");
        const size_t valueStart = ++position;
        // Searches for the same quote that opened the value, so the other kind may stand inside
        // it.
        const size_t valueEnd = all.find(quote, valueStart);
        if (valueEnd == std::string_view::npos) return failAt(start, "a value that never ends");
        const std::string_view value = all.substr(valueStart, valueEnd - valueStart);
        if (value.find('<') != std::string_view::npos) return failAt(start, "'<' in a value");
        position = valueEnd + 1;
        // A plain scan is enough, as at most MaxAttributes names are held.
        for (int i = 0; i < attributeCount; ++i) {
            if (attributes[static_cast<size_t>(i)].name == name) {
                return failAt(start, "the attribute " + std::string(name) + " given twice");
            }
        }
        if (attributeCount == MaxAttributes) {
            return failAt(start, "more than " + std::to_string(MaxAttributes) + " attributes");
        }
        attributes[static_cast<size_t>(attributeCount++)] = {name, value};
    }
}

XmlReader::Token XmlReader::readEndTag() {
    const size_t start = position;
    position += 2;
    current = readName();
    skipSpace();
    if (current.empty() || position >= all.size() || all[position] != '>') {
        return failAt(start, "an end tag that is not one");
    }
    ++position;
    if (openCount == 0) return failAt(start, "</" + std::string(current) + "> closes nothing");
    // Valid because the stack was just found not to be empty.
    const std::string_view opened = open[static_cast<size_t>(openCount - 1)];
    if (current != opened) {
        return failAt(start,
                      "</" + std::string(current) + "> closes <" + std::string(opened) + ">");
    }
    // The depth is taken before the count drops, so a Close reports the same depth as its Open.
    currentDepth = openCount--;
    return Token::Close;
}

// Leaves `value` untouched when the name is not found, so callers must look at the result first.
bool XmlReader::attribute(std::string_view attributeName, std::string_view& value) const {
    for (int i = 0; i < attributeCount; ++i) {
        if (attributes[static_cast<size_t>(i)].name == attributeName) {
            value = attributes[static_cast<size_t>(i)].value;
            return true;
        }
    }
    return false;
}
