// The tools' command lines: options that take the argument after them as
// their value ("--frames 100"), options that stand alone ("--check") and
// plain arguments (a folder), in any order. A later option replaces an
// earlier one of the same name.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class CommandLine {
public:
    // Anything that is neither a known option nor one of the first
    // `maxPlain` plain arguments is an error.
    CommandLine(int argc, char** argv, std::initializer_list<const char*> valueOptions,
                std::initializer_list<const char*> flags = {}, int maxPlain = 0);

    bool ok() const { return error_.empty(); }
    // One line saying what is wrong: "unknown argument '--fast'",
    // "--frames needs a value".
    const std::string& error() const { return error_; }

    bool has(const char* option) const { return given_.count(option) != 0; }
    // The option's value, or `fallback` when it was not given.
    std::string value(const char* option, const std::string& fallback = "") const;
    const std::vector<std::string>& plain() const { return plain_; }

private:
    std::map<std::string, std::string> given_;
    std::vector<std::string> plain_;
    std::string error_;
};

// A whole number from `least` to `most` written in decimal digits alone.
bool parseWholeNumber(const std::string& text, long least, long most, long& number);
