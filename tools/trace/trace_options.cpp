/*
 * Turns the command line into TraceOptions, then refuses combinations that make no sense together,
 * stopping at the first problem. The options are filled in before those checks, so they mean
 * something only when the result is true.
 */
#include "tools/trace/trace_options.h"

#include <climits>

#include "tools/common/command_line.h"

bool parseTraceOptions(int argc, char** argv, TraceOptions& options, std::string& error) {
    const CommandLine line(argc, argv, {"--root", "--frames", "--input", "--replay", "--pack"},
                           {"--verify"});
    if (!line.ok()) {
        error = line.error();
        return false;
    }
    options.root = line.value("--root");
    options.input = line.value("--input");
    options.replay = line.value("--replay");
    options.verify = line.has("--verify");
    options.pack = line.value("--pack");
    // Kept apart from the number so that a replay sets its own frame limit only when none was
    // asked for.
    options.framesGiven = line.has("--frames");
    if (line.has("--replay") && line.has("--input")) {
        error = "--replay and --input cannot go together";
        return false;
    }
    if (line.has("--pack") && !line.has("--replay")) {
        error = "--pack needs --replay FILE";
        return false;
    }
    if (options.verify && !line.has("--replay")) {
        error = "--verify needs --replay FILE";
        return false;
    }
    // Without --frames the default count stays; 0 is refused.
    if (line.has("--frames") &&
        !parseWholeNumber(line.value("--frames"), 1, INT_MAX, options.frames)) {
        error = "--frames needs a whole number from 1, not '" + line.value("--frames") + "'";
        return false;
    }
    return true;
}
