// A small XML reader for the maps Tiled saves (TMX): elements, attributes
// and text, read one token at a time over text that stays the caller's.
// Every byte may be hostile: one pass over the text, nothing kept but a
// fixed stack of open elements, and the first fault ends the reading with
// its line. What Tiled never writes is refused rather than read: a DOCTYPE
// (and so no entity is ever defined or expanded), CDATA, names outside
// ASCII, elements nested deeper than MaxDepth, more than MaxAttributes on
// one element. Entity references are left as written.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class XmlReader {
public:
    static constexpr int MaxDepth = 32;
    static constexpr int MaxAttributes = 32;

    enum class Token {
        Open,   // a start tag, or an empty element (its Close follows at once)
        Close,  // an end tag
        Text,   // characters between tags inside the root element
        End,    // the root element has closed and only space, comments and
                // processing instructions followed it
        Fault,  // the text is not XML as read here: fault() says why
    };

    explicit XmlReader(std::string_view text);

    // The next token; End or Fault again once either was given.
    Token next();
    // Open and Close: the element's name. Text: the characters.
    std::string_view name() const { return current; }
    std::string_view text() const { return current; }
    // Open and Close: 1 for the root element, 2 for its children, ...
    // Text: the depth of the element it stands in.
    int depth() const { return currentDepth; }
    // Of the element just opened: false when it has no such attribute.
    bool attribute(std::string_view attributeName, std::string_view& value) const;
    // "line N: what is wrong", once next() gave Fault.
    const std::string& fault() const { return faultText; }

private:
    struct Attribute {
        std::string_view name;
        std::string_view value;
    };

    std::string_view all;
    size_t position = 0;
    std::array<std::string_view, MaxDepth> open{};
    int openCount = 0;
    bool rootSeen = false;
    bool pendingClose = false;
    bool ended = false;
    std::string_view current;
    int currentDepth = 0;
    std::array<Attribute, MaxAttributes> attributes{};
    int attributeCount = 0;
    std::string faultText;

    Token failAt(size_t place, const std::string& what);
    bool skipPast(std::string_view end);
    std::string_view readName();
    void skipSpace();
    Token readStartTag();
    Token readEndTag();
    Token readAttributes();
};
