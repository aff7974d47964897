// A stage pack's game recorded as a replay naming the pack and its hash, and
// verified by the replay tool with the pack found in the player's packs/
// folder or given by --pack (looking for it makes no folder); a missing or
// changed pack is a mismatch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "features/packs/pack_offer.h"
#include "features/replay/replay_file.h"
#include "platform/player_files.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tools/autoplay/headless_play.h"

namespace {

namespace fs = std::filesystem;

// Plays a whole game headlessly with a small pack built in a temporary home, then hands the
// recorded replay to the replay tool as a child process. The steps share that home and depend on
// their order: the pack is found in its folder, moved away, given by its new path, and last
// altered. Status 0 with an OK line means the replay verified, status 3 a mismatch. A second,
// table-driven test feeds malformed pack lines straight to readReplay and compares the described
// error.
const std::string DataHome = fs::path(VESK_DATA_DIR).parent_path().string();

struct Verified {
    int status;
    std::string output;
};

// The replay tool verifying `replay` with the player's folders under `home`.
Verified verify(const fs::path& home, const fs::path& replay, const std::string& pack = "") {
    std::vector<std::string> line = {VESK_TRACE_PROGRAM, "--replay", replay.string(), "--verify"};
    if (!pack.empty()) line.insert(line.end(), {"--pack", pack});
    test_support::ChildProcess tool;
    // A tool that cannot start gives -1, which is neither of the statuses expected below (0 and
    // 3), so it shows up as a failed expectation.
    if (!tool.start(line, {"XDG_DATA_HOME=" + home.string()}, {}, DataHome)) return {-1, ""};
    std::string output;
    std::string errors;
    // Reading comes before waiting, since a child stalled on a full, unread pipe would not exit.
    // The error text is collected but not returned.
    tool.readToEnd(&output, &errors, 600000);
    return {tool.waitForExit(600000), output};
}

TEST(PackReplay, APacksGameNamesThePackAndVerifiesWithIt) {
    test_support::TempDir home;  // the working folder, with the game's data
    fs::copy(VESK_DATA_DIR, home.path() / "data", fs::copy_options::recursive);
    const fs::path packs = home.path() / "vesk-mirel" / "packs";
    const fs::path pack = packs / "my pack";
    fs::create_directories(pack);
    std::ofstream(pack / "pack.txt") << "vesk-mirel-pack 1\nname One\nstages 1\n";
    for (const char* name : {"stage01.txt", "estage01.txt"}) {
        fs::copy_file(fs::path(VESK_FIXTURE_PACK) / name, pack / name);
    }
    std::string refusals;
    // choosePack is given no list: it picks from what this call left behind, so the offer has to
    // come first.
    offerPacks(packs.string(), KeptHighScore{}, refusals);
    ASSERT_TRUE(choosePack(1, refusals)) << refusals;

    autoplay::RunExtras extras;
    extras.recordFolder = (home.path() / "recorded").string();
    fs::create_directories(extras.recordFolder);
    const autoplay::RunReport report =
        autoplay::playHeadless(autoplay::RunLength::WholeGame, 1, "", 0, false, extras);
    std::string ignored;
    // Offering again from a folder that was never made comes ahead of the ASSERT on the ending, so
    // it happens even when the game falls short.
    offerPacks((home.path() / "none").string(), KeptHighScore{}, ignored);
    ASSERT_TRUE(report.reachedEnding);
    const fs::directory_iterator kept(extras.recordFolder);
    // An end iterator must not be dereferenced, so an empty folder stops the test here.
    ASSERT_NE(kept, fs::directory_iterator());
    const fs::path file = kept->path();
    std::string text;
    ASSERT_TRUE(platform::readWholeFile(file.string(), MaxReplayBytes, text));
    Replay recorded;
    ReplayError error;
    ASSERT_TRUE(readReplay(text, recorded, error)) << describe(error);
    EXPECT_EQ(recorded.pack, "my pack");
    EXPECT_EQ(recorded.packHash, packStagesHash(pack.string(), 1));
    EXPECT_EQ(recorded.end.result, ReplayResult::Won);
    EXPECT_EQ(replayText(recorded), text);
    EXPECT_EQ(text.rfind("vesk-mirel-replay 3\n", 0), 0u);
    // The name runs to the end of the line, so the space in 'my pack' needs no quoting.
    EXPECT_NE(text.find("\npack " + hashText(recorded.packHash) + " my pack\nstart 1\n"),
              std::string::npos);

    Verified found = verify(home.path(), file);
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.output, "OK " + endLine(recorded.end) + "\n");

    const fs::path elsewhere = home.path() / "elsewhere";
    // The move also renames the folder, yet the replay verifies below with --pack: the folder's
    // name need not equal the recorded one.
    fs::rename(pack, elsewhere);
    Verified missing = verify(home.path(), file);
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.output.rfind("MISMATCH the pack 'my pack' is not in the player's packs "
                                   "folder or cannot be played (give its folder with --pack DIR): ",
                                   0),
              0u)
        << missing.output;
    Verified given = verify(home.path(), file, elsewhere.string());
    EXPECT_EQ(given.status, 0) << given.output;
    // Looking for the pack makes no player's folder.
    const fs::path nowhere = home.path() / "nowhere";
    EXPECT_EQ(verify(nowhere, file).status, 3);
    EXPECT_EQ(verify(nowhere, file, elsewhere.string()).status, 0);
    EXPECT_FALSE(fs::exists(nowhere));

    // The added newline changes no number in the grid, yet it is enough for a mismatch.
    std::ofstream(elsewhere / "estage01.txt", std::ios::app) << "\n";
    Verified changed = verify(home.path(), file, elsewhere.string());
    EXPECT_EQ(changed.status, 3);
    EXPECT_EQ(changed.output, "MISMATCH the pack 'my pack' in '" + elsewhere.string() +
                                  "' has other stages than the one played\n");
}

struct BadPackLine {
    const char* name;
    // Each text ends with its own newline, because the start line is appended directly after it.
    std::string text;  // between the stages line and the start line
    std::string message;
};

class BadPackLines : public testing::TestWithParam<BadPackLine> {};

const std::string NameRule =
    "line 5: a pack folder's name is 1 to 40 letters, digits, spaces, '-', '_' and '.', not "
    "starting "
    "with '.' or a space, not ending with a space, without '..'";

TEST_P(BadPackLines, AreRefusedWithTheirLine) {
    const BadPackLine& c = GetParam();
    std::string text = "vesk-mirel-replay 3\ngame 0.1\nrules 1\nstages";
    for (int i = 0; i < ReplayStageFiles; ++i) text += " 00000000";
    text += "\n" + c.text +
            "start 1\npads 0*1\nend 1 quit score=0 stage=1 lives=4 hash=" + hashText(0) + "\n";
    Replay replay;
    ReplayError error;
    EXPECT_FALSE(readReplay(text, replay, error));
    EXPECT_EQ(describe(error), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPackLines,
    testing::Values(
        BadPackLine{"leadsOut", "pack 0123456789abcdef ../evil\n", NameRule},
        BadPackLine{"absolute", "pack 0123456789abcdef /tmp/evil\n", NameRule},
        BadPackLine{"noFolder", "pack 0123456789abcdef\n", "line 5: expected 'pack HASH FOLDER'"},
        BadPackLine{"shortHash", "pack 0123 caves\n", "line 5: expected 'pack HASH FOLDER'"},
        BadPackLine{"twice", "pack 0123456789abcdef caves\npack 0123456789abcdef caves\n",
                    "line 6: expected 'start N' with N from 1 to 8 and maybe 'high=H'"}),
    [](const testing::TestParamInfo<BadPackLine>& info) { return std::string(info.param.name); });

}  // namespace
