/*
 * Sorts a tool's arguments into options with values, flags and plain arguments, and reads whole
 * numbers from text. The constructor does all the sorting and stops at the first error, so ok()
 * should be asked before the results are used. parseWholeNumber stands alone and suits text such
 * as value() returns.
 */
#include "tools/common/command_line.h"

#include <algorithm>
#include <cstring>

namespace {

bool listed(std::initializer_list<const char*> names, const char* argument) {
    return std::any_of(names.begin(), names.end(),
                       [argument](const char* name) { return std::strcmp(name, argument) == 0; });
}

}  // namespace

CommandLine::CommandLine(int argc, char** argv, std::initializer_list<const char*> valueOptions,
                         std::initializer_list<const char*> flags, int maxPlain) {
    for (int i = 1; i < argc && ok(); ++i) {
        const char* argument = argv[i];
        if (listed(valueOptions, argument)) {
            if (i + 1 >= argc) {
                error_ = std::string(argument) + " needs a value";
            } else {
                // The next argument is taken whatever it looks like: "--frames --check" stores
                // "--check" as the value.
                given_[argument] = argv[++i];
            }
        } else if (listed(flags, argument)) {
            // An empty value is enough to make has() true.
            given_[argument] = "";
        } else if (std::strncmp(argument, "--", 2) != 0 &&
                   plain_.size() < static_cast<size_t>(maxPlain)) {
            plain_.emplace_back(argument);
        } else {
            error_ = std::string("unknown argument '") + argument + "'";
        }
    }
}

std::string CommandLine::value(const char* option, const std::string& fallback) const {
    const auto found = given_.find(option);
    return found == given_.end() ? fallback : found->second;
}

bool parseWholeNumber(const std::string& text, long least, long most, long& number) {
    if (text.empty()) {
        return false;
    }
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
        // Tested at each digit, so a long number stops early: with most at 100, "10000" is refused
        // at 1000.
        if (value > most) {
            return false;
        }
    }
    if (value < least) {
        return false;
    }
    // Written only on success, so the caller's earlier value survives a refusal.
    number = static_cast<long>(value);
    return true;
}
