// Stage packs on the board: a table of uploads and the answer each must
// get, the pack given back to install, and a game of a pack's stages ranked
// on the pack's own board, after the board started again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/pack_bundle.h"
#include "features/packs/pack_offer.h"
#include "features/packs/stage_set.h"
#include "features/replay/replay_file.h"
#include "tests/board/board_process.h"
#include "tests/support/temp_dir.h"
#include "tools/autoplay/headless_play.h"
#include "tools/autoplay/stage_data.h"

namespace board_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Builds one small stage pack and checks over HTTP how a board server judges it, stores it and
// ranks a game of it. makePack plays the stage twice with the headless autoplayer, once for the
// solution and once for a player's game, and onePack keeps the result for both tests. The helpers
// after it each spoil a copy of that pack in one way, to fill the table of the first test. That
// table is sent in order to a single server, and its last rows rely on the pack having been
// accepted. The second test restarts the server on the same store before it reads the pack back
// and ranks the game.
std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A one-stage pack of the fixture pack's first stage: its files, the
// autoplayer's run that clears it as its solution, and a whole game of it
// recorded by the game as a player's pack game is.
struct MadePack {
    std::vector<BundleFile> files;
    // Names the pack's board: the server's answers and the /v1/packs/ and /v1/boards/ paths use
    // it.
    std::string hash;
    // The recorded game's bytes, empty if nothing was recorded; SetUp stops the test in that case.
    std::string game;
};

std::string solutionOf(const fs::path& pack) {
    const fs::path root =
        autoplay::makeTemporaryStageRoot(pack / "stage01.txt", pack / "estage01.txt");
    // The current folder belongs to the whole process, so it is put back after the run, and before
    // the temporary root it pointed to is removed.
    const fs::path before = fs::current_path();
    fs::current_path(root);
    Replay replay;
    autoplay::RunExtras extras;
    // playHeadless fills this local replay through the pointer, so it must live until the call
    // returns.
    extras.recorded = &replay;
    autoplay::playHeadless(autoplay::RunLength::OneStage, 1, "", 0, false, extras);
    fs::current_path(before);
    fs::remove_all(root);
    return replayText(replay);
}

std::string packGameOf(const fs::path& home) {
    std::string refusals;
    offerPacks((home / "packs").string(), KeptHighScore{}, refusals);
    // An ASSERT cannot be used here, as it returns nothing and this function returns a string. A
    // refusal is reported and the run goes on.
    EXPECT_TRUE(choosePack(1, refusals)) << refusals;
    autoplay::RunExtras extras;
    extras.recordFolder = (home / "recorded").string();
    fs::create_directories(extras.recordFolder);
    autoplay::playHeadless(autoplay::RunLength::WholeGame, 1, "", 0, false, extras);
    // The folder "none" is never created, so this replaces the offer of a pack whose files vanish
    // with the caller's temporary folder.
    offerPacks((home / "none").string(), KeptHighScore{}, refusals);
    const fs::directory_iterator kept(extras.recordFolder);
    // A default directory_iterator is the end, so an empty folder gives an empty string instead of
    // a read through an end iterator.
    return kept == fs::directory_iterator() ? "" : fileText(kept->path());
}

MadePack makePack() {
    const test_support::TempDir home;
    fs::create_directory_symlink(VESK_BUILD_ROOT "/data", home.path() / "data");
    const fs::path pack = home.path() / "packs" / "one";
    fs::create_directories(pack);
    const std::string packText = "vesk-mirel-pack 1\nname One\nstages 1\n";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // pack is hashed and played.
    std::ofstream(pack / "pack.txt") << packText;
    for (const char* name : {"stage01.txt", "estage01.txt"}) {
        fs::copy_file(fs::path(VESK_FIXTURE_PACK) / name, pack / name);
    }
    MadePack made;
    // The solution goes only into the bundle, not into the pack folder on disk.
    made.files = {{"pack.txt", packText},
                  {"stage01.txt", fileText(pack / "stage01.txt")},
                  {"estage01.txt", fileText(pack / "estage01.txt")},
                  {"solutions/stage01.vmr", solutionOf(pack)}};
    made.hash = hashText(packStagesHash(pack.string(), 1));
    made.game = packGameOf(home.path());
    return made;
}

const MadePack& onePack() {
    // Built on the first call and then kept, since it takes two autoplayer runs. It is const, so
    // the helpers below change copies and the tests cannot disturb each other.
    static const MadePack made = makePack();
    return made;
}

// The pack's files with `name`'s bytes changed by `change`.
template <typename Change>
std::vector<BundleFile> changed(const std::string& name, Change change) {
    std::vector<BundleFile> files = onePack().files;
    for (BundleFile& file : files) {
        // A name the pack does not have changes nothing, and the row would then upload the good
        // pack.
        if (file.name == name) change(file.bytes);
    }
    return files;
}

std::vector<BundleFile> without(const std::string& name) {
    std::vector<BundleFile> files = onePack().files;
    std::erase_if(files, [&](const BundleFile& file) { return file.name == name; });
    return files;
}

std::string withFile(const std::string& name, const std::string& bytes) {
    std::vector<BundleFile> files = onePack().files;
    // The file is added without a look at the names already there, which is how the table gets a
    // bundle with stage01.txt twice.
    files.push_back({name, bytes});
    return packBundleText(files);
}

std::string solutionChanged(const std::function<void(Replay&)>& change) {
    return packBundleText(changed("solutions/stage01.vmr", [&](std::string& bytes) {
        Replay replay;
        ReplayError error;
        // The replay is read, changed and written anew, so it stays well formed and the server has
        // to refuse its content. A failed ASSERT leaves only this lambda, with the bytes as they
        // were.
        ASSERT_TRUE(readReplay(bytes, replay, error)) << describe(error);
        change(replay);
        bytes = replayText(replay);
    }));
}

class BoardPacks : public testing::Test {
protected:
    test_support::TempDir folder;
    std::string db = freshStore();
    BoardProcess board;

    void SetUp() override {
        // The first call builds the pack, before the server is started. A failed ASSERT in SetUp
        // keeps the test body from running.
        ASSERT_FALSE(onePack().game.empty()) << "the pack's game was recorded";
        ASSERT_TRUE(board.start(db, {"--rate", "0"}));
    }

    httplib::Result upload(const std::string& bundle) {
        return board.client().Post("/v1/packs", bundle, "text/plain");
    }
};

struct Upload {
    const char* what;
    std::string bundle;
    int status;
    // Compared only for statuses from 400 up, so accepted rows leave it empty.
    const char* says;  // a part of the answer's error
};

TEST_F(BoardPacks, AnswersEachUploadAsItDeserves) {
    const std::string pack = packBundleText(onePack().files);
    std::string tooLong = pack;
    // One byte over the limit, padded with newlines after an otherwise good bundle, so that only
    // the length can be at fault.
    tooLong.resize(MaxPackBundleBytes + 1, '\n');
    const std::vector<Upload> uploads{
        {"longer than 64 KB", tooLong, 413, "64 KB"},
        {"no bundle", "vesk-mirel-pack 1\nname One\nstages 1\n", 400, "first line"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12), 400, "first line"},
        {"a file named to leave the folder", withFile("../stage01.txt", "x"), 400, "a pack holds"},
        {"a file given twice", withFile("stage01.txt", "0"), 400, "given twice"},
        {"a length past the end", pack.substr(0, pack.size() - 10), 400, "bytes followed"},
        {"a file line that is none", std::string(PackBundleHeader) + "\nfile pack.txt x\n", 400,
         "expected 'file NAME LENGTH'"},
        {"no pack.txt", packBundleText(without("pack.txt")), 422, "no pack.txt"},
        {"a pack.txt refused",
         packBundleText(changed("pack.txt", [](std::string& b) { b += "stages 2\n"; })), 422,
         "pack.txt line 4"},
        {"a stage without its solution", packBundleText(without("solutions/stage01.vmr")), 422,
         "stage 1 has no solutions/stage01.vmr"},
        {"a stage without its creatures", packBundleText(without("estage01.txt")), 422,
         "stage 1 has no estage01.txt"},
        {"a file past the pack's stages", withFile("stage02.txt", "0"), 422, "past the pack's 1"},
        {"a stage with a fault",
         packBundleText(changed("stage01.txt", [](std::string& b) { b.replace(0, 2, "99"); })), 422,
         "FAULT stage01.txt line 1 column 1"},
        {"a solution that parts from the game", solutionChanged([](Replay& r) {
             // Overwrites the 100 pads from index 20 to 119, so the replayed run no longer matches
             // what was recorded.
             std::fill(r.pads.begin() + 20, r.pads.begin() + 120, 8);
         }),
         422, "solutions/stage01.vmr: DESYNC at frame"},
        {"a solution of other rules", solutionChanged([](Replay& r) { r.rules = 2; }), 422,
         "solutions/stage01.vmr: MISMATCH made under rules 2"},
        {"a solution of other stages", solutionChanged([](Replay& r) { r.stageHashes[0] ^= 1; }),
         422, "solutions/stage01.vmr: MISMATCH stage files differ"},
        {"a solution that is no replay",
         packBundleText(changed("solutions/stage01.vmr", [](std::string& b) { b = "no"; })), 422,
         "solutions/stage01.vmr: MALFORMED"},
        {"the pack", pack, 201, ""},
        {"the same again", pack, 200, ""},
        // Its stages have a board: it is not verified again.
        {"the same stages under another name",
         packBundleText(changed("pack.txt", [](std::string& b) { b += "author Bea\n"; })), 200, ""},
    };
    for (const Upload& u : uploads) {
        SCOPED_TRACE(u.what);
        const httplib::Result answer = upload(u.bundle);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, u.status) << answer->body;
        // Checked on refusals too, since a page from another origin could not read the error
        // without it.
        EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*");
        const json body = json::parse(answer->body);
        if (u.status >= 400) {
            // A body without "error" counts as an empty text, in which the expected words are not
            // found, so the row fails.
            EXPECT_NE(body.value("error", "").find(u.says), std::string::npos) << body.dump();
        } else {
            // The row with an added author line expects this same hash, as the hash covers the
            // stages and not pack.txt.
            EXPECT_EQ(body["hash"], onePack().hash);
            EXPECT_EQ(body["name"], "One");
            EXPECT_EQ(body["stages"], 1);
        }
    }
    // Announces 70000 bytes, more than 64 KB, and sends none of them, so the refusal has to come
    // from the header alone. "HTTP/1.1 " is nine characters long, which puts the status at 9 to
    // 11.
    const std::string byLength =
        rawExchange(board.port(),
                    "POST /v1/packs HTTP/1.1\r\nHost: board\r\nContent-Length: 70000\r\n\r\n", "");
    EXPECT_EQ(byLength.substr(9, 3), "413") << byLength;
}

TEST_F(BoardPacks, GivesThePackBackAndRanksItsGamesOnItsBoard) {
    const std::string bundle = packBundleText(onePack().files);
    const std::string& hash = onePack().hash;
    // Must come before the upload: the same game is accepted further down, once the pack has its
    // board.
    EXPECT_EQ(board.client().Post("/v1/games?name=Ada", onePack().game, "text/plain")->status, 409)
        << "no board before the pack";
    ASSERT_EQ(upload(bundle)->status, 201);
    // Started again, the board writes the pack for its verifiers from the
    // store.
    EXPECT_EQ(board.stop(), 0);
    // The first server has stopped by now, so all that this one knows of the pack comes from the
    // store in db.
    BoardProcess again;
    ASSERT_TRUE(again.start(db, {"--rate", "0"}));
    httplib::Client client = again.client();

    const httplib::Result given = client.Get("/v1/packs/" + hash);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->status, 200);
    EXPECT_EQ(given->body, bundle);
    EXPECT_EQ(client.Get("/v1/packs/0123456789abcdef")->status, 404);
    // The board exists but is empty: the solution sent with the pack is not ranked as a game.
    EXPECT_EQ(json::parse(client.Get("/v1/boards/" + hash)->body)["entries"].size(), 0u);

    const httplib::Result ranked = client.Post("/v1/games?name=Ada", onePack().game, "text/plain");
    ASSERT_TRUE(ranked);
    ASSERT_EQ(ranked->status, 201) << ranked->body;
    const json entry = json::parse(ranked->body);
    // The request names only the player, so the server found the board from the game itself.
    EXPECT_EQ(entry["board"], hash);
    EXPECT_EQ(entry["rank"], 1);
    EXPECT_EQ(entry["result"], "won");

    const json boards = json::parse(client.Get("/v1/boards")->body)["boards"];
    ASSERT_EQ(boards.size(), 2u) << boards.dump();
    EXPECT_EQ(boards[0]["players"], 0) << "the shipped stages' board";
    // The whole object is compared, so an extra field would fail too. The outer parentheses keep
    // the macro from splitting the braces at their commas.
    EXPECT_EQ(boards[1], (json{{"hash", hash}, {"name", "One"}, {"players", 1}}));
    const json entries = json::parse(client.Get("/v1/boards/" + hash)->body)["entries"];
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["name"], "Ada");
    EXPECT_EQ(entries[0]["id"], entry["id"]);
    EXPECT_EQ(entries[0]["score"], entry["score"]);
}

}  // namespace
}  // namespace board_test
