/*
 * Supplies pad bits one value at a time, from a named file or from standard input. A file is read
 * and checked as a whole by openPadInput, so a bad value shows before the first nextPadBits;
 * standard input is read one token per call, and its errors come up only then. When values run
 * out, both give 0.
 */
#include "tools/trace/pad_input.h"

#include <cctype>

#include "tools/common/command_line.h"

namespace {

constexpr int MaxPadBits = 31;

// Pad bits written as one or two decimal digits, 0..31.
bool parsePadBits(const std::string& token, int& bits) {
    long value = 0;
    // The length limit also refuses padded numbers such as "007", which the range alone would not
    // rule out.
    if (token.size() > 2 || !parseWholeNumber(token, 0, MaxPadBits, value)) {
        return false;
    }
    bits = static_cast<int>(value);
    return true;
}

// The next whitespace-separated token of the stream; empty at its end.
std::string readToken(std::FILE* stream) {
    int c = std::getc(stream);
    while (c != EOF && std::isspace(c)) {
        c = std::getc(stream);
    }
    std::string token;
    while (c != EOF && !std::isspace(c)) {
        token.push_back(static_cast<char>(c));
        c = std::getc(stream);
    }
    return token;
}

std::string badValue(const std::string& token) {
    return "bad input value '" + token + "' (pad bits are 0 to 31)";
}

}  // namespace

bool openPadInput(const std::string& name, PadInput& input) {
    // No name is not an error: nothing is opened and no values are added.
    if (name.empty()) {
        return true;
    }
    if (name == "-") {
        input.stream = stdin;
        return true;
    }
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        input.error = "cannot read input file '" + name + "'";
        return false;
    }
    for (std::string token = readToken(file); !token.empty(); token = readToken(file)) {
        int bits = 0;
        if (!parsePadBits(token, bits)) {
            input.error = badValue(token) + " in '" + name + "'";
            std::fclose(file);
            return false;
        }
        input.values.push_back(bits);
    }
    // An empty token means either the end or a read error, so the two are told apart here, before
    // fclose makes the stream unusable.
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        input.error = "cannot read input file '" + name + "'";
        return false;
    }
    return true;
}

int nextPadBits(PadInput& input) {
    // After one bad value the rest of the stream is left unread and 0 is returned, so callers must
    // check `failed` to notice.
    if (input.failed) {
        return 0;
    }
    if (input.stream == nullptr) {
        return input.next < input.values.size() ? input.values[input.next++] : 0;
    }
    const std::string token = readToken(input.stream);
    if (token.empty()) {
        return 0;
    }
    int bits = 0;
    if (!parsePadBits(token, bits)) {
        input.failed = true;
        input.error = badValue(token) + " on standard input";
        return 0;
    }
    return bits;
}
