// Writes game_facts.js, what the browser page (web/*.js) knows of the game,
// from the game's own constants, so that each is typed once: the build runs
// it and the page loads the file before its other scripts.
//
//   vesk_page_facts FILE
#include <cstdio>
#include <string>

#include "features/editor/editor_files.h"
#include "features/replay/replay_file.h"
#include "platform/platform.h"
#include "platform/web_page.h"

namespace {

// Makes a double-quoted JavaScript string: a newline becomes \n, and a quote or backslash gets a
// backslash before it, so a"b turns into "a\"b". Other control characters pass through unchanged,
// so the constants must not hold a carriage return, for one.
std::string quoted(const char* text) {
    std::string out = "\"";
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') {
            out += "\\n";
        } else {
            if (*c == '"' || *c == '\\') out += '\\';
            out += *c;
        }
    }
    return out + "\"";
}

// The value goes in as JavaScript source, so text has to come through quoted() first and numbers
// through number(). The comma after the last fact is legal in an object literal.
std::string fact(const char* name, const std::string& value) {
    return std::string("  ") + name + ": " + value + ",\n";
}

// Takes an int, so a wider constant such as MaxReplayBytes is cast by the caller and has to fit
// one.
std::string number(int value) { return std::to_string(value); }

// The shared pack's folder, beside the editor's in the packs folder.
std::string sharedPackFolder() {
    const std::string editor = EditorPack;
    // Keeps the editor path up to and including its last slash: "packs/mine" would give "packs/"
    // before the shared name. Without a slash, rfind returns npos, npos + 1 wraps to 0 and the
    // shared name stands alone.
    return editor.substr(0, editor.rfind('/') + 1) + platform::web::SharedPack;
}

// The page receives the bare enumerator values, so renumbering StartRequest changes the generated
// file too.
int requestCode(platform::web::StartRequest request) { return static_cast<int>(request); }

std::string script() {
    using platform::web::StartRequest;
    return "// What the page shares with the game, written by the build from the game's\n"
           "// own constants (tools/page_facts): change them there.\n"
           "'use strict';\n"
           "\n"
           "globalThis.GameFacts = Object.freeze({\n" +
           fact("PlayerFolder", quoted(platform::web::PlayerFolder)) +
           fact("PickedReplay", quoted(platform::web::PickedReplay)) +
           fact("MaxReplayBytes", number(static_cast<int>(MaxReplayBytes))) +
           fact("SharedPack", quoted(sharedPackFolder().c_str())) +
           fact("StartNormal", number(requestCode(StartRequest::Normal))) +
           fact("StartPlay", number(requestCode(StartRequest::PlaySharedPack))) +
           fact("StartEdit", number(requestCode(StartRequest::EditSharedStage))) +
           fact("EditorPack", quoted(EditorPack)) + fact("EditorPackText", quoted(EditorPackText)) +
           fact("MazeFile", quoted(EditorMazeFile)) +
           fact("CreatureFile", quoted(EditorCreatureFile)) +
           fact("SolutionFile", quoted(EditorSolutionFile)) +
           fact("PadDown", number(platform::PadDown)) + fact("PadLeft", number(platform::PadLeft)) +
           fact("PadRight", number(platform::PadRight)) + fact("PadUp", number(platform::PadUp)) +
           fact("PadStart", number(platform::PadStart)) +
           fact("KeyPause", number(platform::KeyPause)) +
           fact("KeySettings", number(platform::KeyS)) +
           fact("KeyRecords", number(platform::KeyR)) + fact("KeyMenu", number(platform::KeyMenu)) +
           fact("KeyEditor", number(platform::KeyE)) + "});\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vesk_page_facts FILE\n");
        return 2;
    }
    // Binary mode keeps the newlines as they are on every platform, so the same constants give the
    // same bytes.
    std::FILE* file = std::fopen(argv[1], "wb");
    const std::string text = script();
    const bool written =
        file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The null test comes first because fclose must not get a null pointer. The close is tried
    // before `written` is looked at, so the file is closed even after a failed write and a failure
    // to flush counts as well.
    if (file == nullptr || std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "vesk_page_facts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
