// The table of settings (settings_registry.h) as the rest sees it: the
// Settings screen's rows are its settings that have one, in its order, and
// docs/settings-format.md's table says what it holds, a row for each setting
// with its values, its default and its row on the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "features/settings/settings_registry.h"
#include "features/settings/settings_rows.h"
#include "game/text_lines.h"

namespace game_test {
namespace {

// Holds the SettingEntries table against the two places that repeat it. For the screen, the labels
// of the entries with a row are gathered in order and compared with rowLabel. For the document,
// each entry is turned into the exact line expected of it, by documentedCells and then tableRow,
// and compared as text with the line documentRows found at the same position, so order and spacing
// count too. This heading must match a whole line of the document, or no rows are found.
const std::string Heading = "| key | values | default | Settings screen |";

std::string quoted(const std::string& text) { return "`" + text + "`"; }

std::string screenRow(const SettingEntry& entry) {
    switch (entry.row) {
    case SettingRow::Keys:
        return quoted(entry.label) +
               ": its two keys; Start takes a new one, Left and Right pick which";
    case SettingRow::PadButton:
        return quoted(entry.label) + ": the button; Start takes a new one";
    case SettingRow::Steps:
        return quoted(entry.label) + ": Left, Right and Start change it";
    case SettingRow::None:
        break;
    }
    // Reached by None; the switch has no default, so a compiler that checks enum switches can
    // point out a new kind of row.
    return "none";
}

// The cells of the document's row for `entry`.
std::vector<std::string> documentedCells(const SettingEntry& entry) {
    const Settings defaults;
    // The cells follow the order of the heading's columns. A describedDefault goes in as it
    // stands, without added backticks; otherwise the default is what the entry writes for
    // untouched Settings.
    return {
        quoted(entry.key), entry.described,
        entry.describedDefault != nullptr ? entry.describedDefault : quoted(entry.write(defaults)),
        screenRow(entry)};
}

std::string tableRow(const std::vector<std::string>& cells) {
    std::string row = "|";
    for (const std::string& cell : cells) row += " " + cell + " |";
    return row;
}

// The rows under the heading, up to the first line that is not one.
std::vector<std::string> documentRows() {
    // If the document cannot be opened, the text stays empty and so does the result, which the
    // caller asserts against.
    std::ifstream in(VESK_SETTINGS_DOCUMENT);
    std::stringstream read;
    read << in.rdbuf();
    const std::string whole = read.str();
    // The lines are views into `whole`, which has to outlive them; the rows kept are copies.
    std::string_view text = whole;
    std::vector<std::string> rows;
    bool inTable = false;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        if (line == Heading) {
            inTable = true;
            // The separator also starts with '|' and would otherwise count as the first row,
            // shifting the others by one.
            takeLine(text);  // |---|---|
        } else if (inTable && !line.empty() && line.front() == '|') {
            rows.emplace_back(line);
        } else if (inTable) {
            // Ends at the table's end, so that a later table in the document adds no rows.
            break;
        }
    }
    return rows;
}

TEST(SettingsRegistry, GivesTheScreenARowForEachSettingThatHasOneThenResetAndBack) {
    std::vector<std::string> labels;
    for (int setting = 0; setting < SettingCount; ++setting) {
        if (SettingEntries[setting].row != SettingRow::None) {
            labels.emplace_back(SettingEntries[setting].label);
        }
    }
    // The last two rows belong to no setting, so they are added by hand.
    labels.emplace_back("RESET HIGH SCORE");
    labels.emplace_back("BACK");
    // Has to stop the test on a mismatch, as the loop below indexes labels by row.
    ASSERT_EQ(static_cast<int>(labels.size()), SettingsRowCount)
        << "SettingsRow (settings_rows.h) needs a row for each setting with one";
    for (int row = 0; row < SettingsRowCount; ++row) {
        EXPECT_EQ(rowLabel(static_cast<SettingsRow>(row)), labels[row]) << "row " << row;
    }
}

// Two entries with the same key would fail here, since one lookup cannot return both indices.
TEST(SettingsRegistry, NamesEachSettingOnceAndFindsItByItsName) {
    for (int setting = 0; setting < SettingCount; ++setting) {
        EXPECT_EQ(settingNamed(SettingEntries[setting].key), setting)
            << SettingEntries[setting].key;
    }
    // The start of a longer name, such as key_left, is not a match.
    EXPECT_EQ(settingNamed("key"), -1);
}

TEST(SettingsDocument, HasARowForEachSettingAsTheTableHoldsIt) {
    const std::vector<std::string> rows = documentRows();
    ASSERT_FALSE(rows.empty()) << "no table headed '" << Heading << "' in "
                               << VESK_SETTINGS_DOCUMENT;
    for (int setting = 0; setting < SettingCount; ++setting) {
        const std::string expected = tableRow(documentedCells(SettingEntries[setting]));
        // Checked before rows[setting] is read; the message gives the whole line the document
        // lacks.
        ASSERT_LT(setting, static_cast<int>(rows.size()))
            << "the document has no row for " << SettingEntries[setting].key
            << "; it should read:\n"
            << expected;
        EXPECT_EQ(rows[setting], expected)
            << "the document's row for " << SettingEntries[setting].key << " differs";
    }
    EXPECT_EQ(rows.size(), static_cast<size_t>(SettingCount))
        << "the document has rows for settings the table does not hold, the first:\n"
        << rows.back();
}

}  // namespace
}  // namespace game_test
