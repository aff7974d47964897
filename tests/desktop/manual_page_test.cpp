// The manual page (desktop/Vesk_Mirel.6.in) against the programs' own lists:
// its SYNOPSIS and OPTIONS show the options the command line reads
// (ProgramOptions), and its KEYS name every key the game reads on the
// keyboard, by the names settings.txt uses, and no other; the watching keys
// and the editor's keys each under their own heading.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop_program.h"
#include "features/editor/editor_input.h"
#include "features/replay/replay_watch.h"
#include "platform/key_names.h"
#include "platform/sdl/key_table.h"

namespace {

using Lines = std::vector<std::string>;
using Names = std::set<std::string>;

Lines pageLines() {
    std::ifstream page(VESK_MANUAL_PAGE);
    Lines lines;
    for (std::string line; std::getline(page, line);) lines.push_back(line);
    return lines;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A roff line's words as printed: no font changes, no quotes, \- as -.
std::string printed(std::string line) {
    for (const char* font : {"\\fB", "\\fI", "\\fR", "\\fP", "\""}) replaceAll(line, font, "");
    replaceAll(line, "\\-", "-");
    return line;
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// The lines under the heading `macro title` (".SH KEYS", ".SS The Title") up
// to the next heading of its level or above.
Lines partOfPage(const Lines& lines, const std::string& macro, const std::string& title) {
    Lines part;
    bool inside = false;
    for (const std::string& line : lines) {
        const bool heading =
            startsWith(line, ".SH ") || (macro == ".SS" && startsWith(line, ".SS "));
        if (heading)
            inside = line == macro + " " + title;
        else if (inside)
            part.push_back(line);
    }
    return part;
}

// The key names of every entry's tag: a .TP followed by ".B name, name".
Names keyNamesIn(const Lines& lines) {
    Names names;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != ".TP" || !startsWith(lines[i + 1], ".B ")) continue;
        std::string tag = printed(lines[i + 1].substr(3)) + ", ";
        for (size_t comma = tag.find(", "); comma != std::string::npos; comma = tag.find(", ")) {
            names.insert(tag.substr(0, comma));
            tag.erase(0, comma + 2);
        }
    }
    return names;
}

// The names of the keys that keyDown(key) answers to.
Names namesOfKey(int key) {
    if (key == platform::KeyPause) return {SDL_GetScancodeName(platform::sdl::DefaultPauseKey)};
    Names names;
    for (int which = 0; which < 2; ++which) {
        const std::string name = platform::keyName(key, which);
        if (!name.empty()) names.insert(name);
    }
    return names;
}

template <size_t Count>
Names namesOfKeys(const int (&keys)[Count]) {
    Names names;
    for (const int key : keys) names.merge(namesOfKey(key));
    return names;
}

// Every key the game reads on the keyboard, as the player has them at first.
Names gamesKeyNames() {
    Names names;
    for (const platform::sdl::KeyBit& entry : platform::sdl::PadKeys)
        names.insert(SDL_GetScancodeName(entry.key));
    for (int key = 0; key < platform::KeyValues; ++key) names.merge(namesOfKey(key));
    names.merge(namesOfKey(platform::KeyPause));
    names.insert(std::string("Alt+") + SDL_GetKeyName(platform::sdl::FullScreenKey));
    return names;
}

TEST(ManualPage, OptionsAreTheProgramsOwn) {
    std::vector<std::pair<std::string, std::string>> page;
    for (const std::string& line : partOfPage(pageLines(), ".SH", "OPTIONS")) {
        if (!startsWith(line, ".BI ")) continue;
        const std::string option = printed(line.substr(4));
        const size_t space = option.find(' ');
        page.emplace_back(option.substr(0, space),
                          option.substr(option.find_first_not_of(' ', space)));
    }
    std::vector<std::pair<std::string, std::string>> programs;
    for (const ProgramOption& option : ProgramOptions)
        programs.emplace_back(option.name, option.value);
    EXPECT_EQ(page, programs);
}

TEST(ManualPage, SynopsisShowsTheUsageOfBothPrograms) {
    const Lines synopsis = partOfPage(pageLines(), ".SH", "SYNOPSIS");
    Lines programs;
    for (size_t i = 0; i + 1 < synopsis.size(); ++i) {
        if (!startsWith(synopsis[i], ".B ")) continue;
        programs.push_back(synopsis[i].substr(3));
        EXPECT_EQ(printed(synopsis[i + 1]), programOptionsUsage()) << synopsis[i];
    }
    EXPECT_EQ(programs, (Lines{"Vesk_Mirel", "Vesk_Mirel_full"}));
}

TEST(ManualPage, KeysAreEveryKeyTheGameReads) {
    EXPECT_EQ(keyNamesIn(partOfPage(pageLines(), ".SH", "KEYS")), gamesKeyNames());
}

TEST(ManualPage, WatchingKeysAreTheWatchesOwn) {
    Names watching = namesOfKeys(WatchingKeys);
    watching.merge(namesOfKey(platform::KeyEscape));
    EXPECT_EQ(keyNamesIn(partOfPage(pageLines(), ".SS", "Watching a replay")), watching);
}

TEST(ManualPage, EditorKeysAreTheEditorsOwn) {
    EXPECT_EQ(keyNamesIn(partOfPage(pageLines(), ".SS", "The stage editor")),
              namesOfKeys(EditorKeys));
}

// A command line the programs do not take ends with the usage, status 2,
// before anything else happens.
TEST(ProgramCommandLine, RefusesWhatItDoesNotTake) {
    const std::vector<std::vector<std::string>> refused = {
        {"Vesk_Mirel", "--fast"},
        {"Vesk_Mirel", "--replay"},
        {"Vesk_Mirel", "--pack"},
        {"Vesk_Mirel", "game.replay"},
        {"Vesk_Mirel", "--replay", "game.replay", "--pack"},
        {"Vesk_Mirel", "--verify", "game.replay"},
    };
    for (const std::vector<std::string>& arguments : refused) {
        EXPECT_EQ(runDesktopProgram(arguments, 1), 2) << arguments[1];
    }
}

TEST(ProgramCommandLine, UsageListsEveryOption) {
    EXPECT_EQ(programOptionsUsage(), "[--replay FILE | --pack DIR]");
}

}  // namespace
