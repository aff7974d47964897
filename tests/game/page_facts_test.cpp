// The page's game_facts.js, as the build wrote it, holds the game's own
// values under the names the page reads (web/*.js; tools/page_facts).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "features/editor/editor_files.h"
#include "features/replay/replay_file.h"
#include "game/text_lines.h"
#include "platform/platform.h"
#include "platform/web_page.h"

namespace game_test {
namespace {

// "  Name: value," lines, each string value unquoted and unescaped.
std::map<std::string, std::string> factsOf(const std::string& script) {
    std::map<std::string, std::string> facts;
    std::string_view text = script;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        const size_t colon = line.find(": ");
        // An empty line fails the indent test first, so back() is not reached with nothing to
        // return.
        if (line.rfind("  ", 0) != 0 || colon == line.npos || line.back() != ',') continue;
        // The length leaves out the colon, the space after it and the closing comma: "  PadUp: 8,"
        // is 11 long with its colon at 7, so one character is taken from 9, the "8". The comma
        // checked above keeps the length from falling below zero.
        std::string_view value = line.substr(colon + 2, line.size() - colon - 3);
        std::string read;
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
            for (size_t at = 0; at < value.size(); ++at) {
                // An escaped n becomes a newline and any other escaped character stands for
                // itself, so \" gives a quote. A backslash that ends the value is kept.
                if (value[at] == '\\' && at + 1 < value.size()) {
                    ++at;
                    read += value[at] == 'n' ? '\n' : value[at];
                } else {
                    read += value[at];
                }
            }
        } else {
            read = std::string(value);
        }
        // The indent is trimmed off the name; a name that comes twice keeps its last value.
        facts[std::string(trimmed(line.substr(0, colon)))] = read;
    }
    return facts;
}

// Facts are compared as text, so numbers must be written in plain decimal here.
std::string number(int value) { return std::to_string(value); }

TEST(PageFacts, HoldTheGamesValues) {
    std::ifstream in(VESK_GAME_FACTS);
    ASSERT_TRUE(in) << VESK_GAME_FACTS << " is not there: the build writes it (vesk_game_facts)";
    std::stringstream script;
    script << in.rdbuf();
    const std::map<std::string, std::string> facts = factsOf(script.str());
    using platform::web::StartRequest;
    // The whole maps are compared, so a fact missing from the script fails the test, and so does
    // one the script has and this list lacks.
    const std::map<std::string, std::string> expected = {
        {"PlayerFolder", platform::web::PlayerFolder},
        {"PickedReplay", platform::web::PickedReplay},
        {"MaxReplayBytes", number(static_cast<int>(MaxReplayBytes))},
        {"SharedPack", std::string("packs/") + platform::web::SharedPack},
        {"StartNormal", number(static_cast<int>(StartRequest::Normal))},
        {"StartPlay", number(static_cast<int>(StartRequest::PlaySharedPack))},
        {"StartEdit", number(static_cast<int>(StartRequest::EditSharedStage))},
        {"EditorPack", EditorPack},
        {"EditorPackText", EditorPackText},
        {"MazeFile", EditorMazeFile},
        {"CreatureFile", EditorCreatureFile},
        {"SolutionFile", EditorSolutionFile},
        {"PadDown", number(platform::PadDown)},
        {"PadLeft", number(platform::PadLeft)},
        {"PadRight", number(platform::PadRight)},
        {"PadUp", number(platform::PadUp)},
        {"PadStart", number(platform::PadStart)},
        {"KeyPause", number(platform::KeyPause)},
        {"KeySettings", number(platform::KeyS)},
        {"KeyRecords", number(platform::KeyR)},
        {"KeyMenu", number(platform::KeyMenu)},
        {"KeyEditor", number(platform::KeyE)},
    };
    EXPECT_EQ(facts, expected);
}

}  // namespace
}  // namespace game_test
