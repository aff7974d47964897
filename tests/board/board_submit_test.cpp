// The board as its clients see it: a table of submissions and the answer
// each must get, the entries a game makes, the limits a verifier runs
// under, the rate per address, moderation and a change of rules.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "features/replay/replay_file.h"
#include "tests/board/board_process.h"
#include "tests/support/temp_dir.h"

namespace board_test {
namespace {

using nlohmann::json;

// A corpus replay changed through the game's own reader and writer.
template <typename Change>
std::string changedReplay(const std::string& name, Change change) {
    Replay replay;
    ReplayError error;
    // A replay that cannot be read fails the test here but does not end it, so `change` still
    // runs. Writing the result back with replayText() keeps it well formed: the board must refuse
    // it for the change, not for its syntax.
    EXPECT_TRUE(readReplay(corpusReplay(name), replay, error)) << describe(error);
    change(replay);
    return replayText(replay);
}

// A game as long as a game can be: every check wrong, so that it parts from
// the real game at the first.
std::string longestReplay() {
    return changedReplay("lost.replay", [](Replay& replay) {
        replay.pads.assign(MaxReplayFrames, 0);
        replay.checks.clear();
        // The loop includes MaxReplayFrames itself if it is a multiple of ReplayCheckEvery. The
        // pads, the checks and end.frames all describe the same length, so the replay is
        // consistent in itself and only playing it shows that it is wrong.
        for (long frame = ReplayCheckEvery; frame <= MaxReplayFrames; frame += ReplayCheckEvery) {
            replay.checks.push_back(ReplayCheck{frame, 1, {}});
        }
        replay.end.frames = MaxReplayFrames;
    });
}

// The name goes into the request line as it stands, without encoding. Each extra header must end
// with its own line break, since only the blank line is added here, and the caller must declare
// the body by Content-Length or Transfer-Encoding.
std::string post(int port, const std::string& name, const std::string& extraHeaders,
                 const std::string& body, size_t piece = 65536, int pauseMs = 0) {
    return rawExchange(
        port,
        "POST /v1/games?name=" + name + " HTTP/1.1\r\nHost: board\r\n" + extraHeaders + "\r\n",
        body, piece, pauseMs);
}

int statusOf(const std::string& answer) {
    // In "HTTP/1.1 413 ..." the code is the three characters from index 9. An answer too short to
    // hold it, such as the empty one after a failed connect, gives 0, which equals no expected
    // status.
    return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : 0;
}

// Frames a body as HTTP chunks: the size in hexadecimal, the piece, a line break, and a chunk of
// size 0 as the end. A full piece of 4096 bytes is announced as 1000, and a body of 307200 bytes
// makes 75 of them.
std::string chunked(const std::string& body) {
    std::string text;
    for (size_t at = 0; at < body.size(); at += 4096) {
        const std::string piece = body.substr(at, 4096);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        text += size + piece + "\r\n";
    }
    return text + "0\r\n\r\n";
}

// Each test gets a server and a store of its own. Members are destroyed in reverse order, so the
// server is stopped before the folder's destructor runs; keep `board` declared last.
class Board : public testing::Test {
protected:
    test_support::TempDir folder;
    std::string db = freshStore();
    BoardProcess board;

    // Rate 0 lets a test send many games from the one loopback address. The 3 seconds for a body
    // are what the slow body test runs into.
    void SetUp() override { ASSERT_TRUE(board.start(db, {"--rate", "0", "--body-seconds", "3"})); }

    // The name is encoded here, so that characters such as < or a control character reach the
    // board's own check instead of breaking the request line. The result is empty when no answer
    // came, so test it before using ->.
    httplib::Result submit(const std::string& name, const std::string& bytes) {
        httplib::Client client = board.client();
        return client.Post("/v1/games?name=" + httplib::detail::encode_query_param(name), bytes,
                           "text/plain");
    }
};

struct Case {
    const char* what;
    std::string name;
    std::string bytes;
    int status;
    const char* says;  // a part of the answer's error
};

// All cases run in order against one store. The first keeps the won game, so the same bytes under
// another name then get 200 instead of 201; moving or removing that case changes what the second
// must expect. The bad names come with those known bytes too and still get 400.
TEST_F(Board, AnswersEachSubmissionAsItDeserves) {
    const std::string won = corpusReplay("won.replay");
    // The changed pads are those from 60 up to 199, which leaves a readable replay that plays
    // differently. The garbage is given its length of 12 because it holds zero bytes, at the first
    // of which a plain C string would end.
    const std::vector<Case> cases{
        {"a real won game", "Ada", won, 201, ""},
        {"the same again", "Bea", won, 200, ""},
        {"one pad run changed", "Ada",
         changedReplay("won.replay",
                       [](Replay& r) { std::fill(r.pads.begin() + 60, r.pads.begin() + 200, 8); }),
         422, "DESYNC at frame"},
        {"truncated", "Ada", won.substr(0, won.size() / 2), 422, "MALFORMED"},
        {"other rules", "Ada", changedReplay("won.replay", [](Replay& r) { r.rules = 2; }), 409,
         "made under rules 2"},
        {"other stages", "Ada",
         changedReplay("won.replay", [](Replay& r) { r.stageHashes[3] ^= 1; }), 409,
         "other stages"},
        {"an unknown pack", "Ada",
         changedReplay("won.replay",
                       [](Replay& r) {
                           // The rules and stage hashes stay as they were, so the refusal has to
                           // come from the pack.
                           r.pack = "Caves";
                           r.packHash = 0x0123456789abcdefu;
                       }),
         409, "has no board here"},
        {"binary garbage", "Ada", std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12), 422,
         "MALFORMED"},
        {"a quit game", "Ada", corpusReplay("quit.replay"), 422, "quit"},
        {"the most frames a game can have", "Ada", longestReplay(), 422, "DESYNC at frame 300"},
        {"a name with <script>", "<script>", won, 400, "name"},
        {"a name with a control character", "A\x01", won, 400, "name"},
        {"a name of 17 characters", "ABCDEFGHIJKLMNOPQ", won, 400, "name"},
        {"no name", "", won, 400, "name"},
        {"a name of every kind of character drawn", "Lo-st_1.z Q", corpusReplay("lost.replay"), 201,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const httplib::Result answer = submit(c.name, c.bytes);
        // Without an answer the lines below would use an empty result, so the test ends here.
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << answer->body;
        // Refusals are checked for this header as well: without it a browser page from another
        // origin could not read why its game was refused.
        EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*");
        const json body = json::parse(answer->body);
        if (c.status >= 400) {
            EXPECT_NE(body["error"].get<std::string>().find(c.says), std::string::npos)
                << body.dump();
        }
        // A 409 also tells the client which rules this board plays.
        if (c.status == 409) {
            EXPECT_EQ(body["rules"], ReplayRules);
        }
    }
}

// The first request declares 307200 bytes and sends none, so only the declared length can bring
// the 413. The chunked one declares no total, so the board has to count what arrives.
TEST_F(Board, RefusesALongBodyByItsLengthAndAChunkedOneAtTheSameSize) {
    const std::string big(300 * 1024, 'x');
    const std::string byLength =
        post(board.port(), "Ada", "Content-Length: " + std::to_string(big.size()) + "\r\n", "");
    EXPECT_EQ(statusOf(byLength), 413) << byLength;
    const std::string byChunks =
        post(board.port(), "Ada", "Transfer-Encoding: chunked\r\n", chunked(big));
    EXPECT_EQ(statusOf(byChunks), 413) << byChunks;
}

// The body comes a byte a second: it is cut at --body-seconds, long before
// its end.
TEST_F(Board, CutsABodyThatComesTooSlowly) {
    const std::string won = corpusReplay("won.replay");
    const std::string answer =
        post(board.port(), "Ada", "Content-Length: " + std::to_string(won.size()) + "\r\n", won, 1,
             1000);
    EXPECT_EQ(statusOf(answer), 408) << answer;
    // This asks only that some answer comes, whatever its status.
    EXPECT_TRUE(submit("Ada", won)) << "the board still answers";
}

TEST_F(Board, ShowsAWonGameOnItsBoardWithItsBytes) {
    const std::string won = corpusReplay("won.replay");
    const std::string slipping = corpusReplay("won-slipping.replay");
    const std::string lost = corpusReplay("lost.replay");
    // Ada sends two games and Bea one, which keeps the counts apart: three games, two players and
    // two entries on the page. The order matters too, as Bea's better game must come last to push
    // Ada down.
    ASSERT_EQ(submit("Ada", lost)->status, 201);
    const httplib::Result first = submit("Ada", slipping);
    ASSERT_EQ(first->status, 201);
    const httplib::Result second = submit("Bea", won);
    ASSERT_EQ(second->status, 201);
    const json entry = json::parse(second->body);
    EXPECT_EQ(entry["score"], 12000);
    EXPECT_EQ(entry["result"], "won");
    // Both scored 12000: the one of fewer Play frames (15588 against 15713)
    // comes first.
    EXPECT_EQ(entry["rank"], 1);
    // Ada's answer was given before Bea's game came, so it says 1, while the page read below puts
    // her at 2.
    EXPECT_EQ(json::parse(first->body)["rank"], 1) << "ranked when it came";

    httplib::Client client = board.client();
    const json boards = json::parse(client.Get("/v1/boards")->body)["boards"];
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0]["hash"], entry["board"]);
    EXPECT_EQ(boards[0]["players"], 2);
    const std::string page = "/v1/boards/" + entry["board"].get<std::string>();
    const json entries = json::parse(client.Get(page + "?limit=10")->body)["entries"];
    ASSERT_EQ(entries.size(), 2u) << "one entry a name, its best";
    EXPECT_EQ(entries[0]["name"], "Bea");
    EXPECT_EQ(entries[0]["frames"], 15588);
    EXPECT_EQ(entries[1]["name"], "Ada");
    EXPECT_EQ(entries[1]["rank"], 2);
    // These frames show that Ada's entry is the won game and not the lost one she sent first.
    EXPECT_EQ(entries[1]["frames"], 15713);
    // Offsets count from 0 and ranks from 1, so offset 1 begins at rank 2.
    EXPECT_EQ(json::parse(client.Get(page + "?offset=1&limit=1")->body)["entries"][0]["name"],
              "Ada");
    // A limit that is too large is refused, not quietly lowered.
    EXPECT_EQ(client.Get(page + "?limit=101")->status, 400);
    EXPECT_EQ(client.Get("/v1/boards/0123456789abcdef")->status, 404);

    const httplib::Result bytes =
        client.Get("/v1/games/" + std::to_string(entry["id"].get<int64_t>()));
    EXPECT_EQ(bytes->body, won);
    EXPECT_EQ(bytes->get_header_value("Content-Type"), "text/plain");
    EXPECT_EQ(client.Get("/v1/games/999999")->status, 404);

    const json health = json::parse(client.Get("/v1/health")->body);
    EXPECT_EQ(health["rules"], ReplayRules);
    // Ada's lost game counts here although the page does not show it.
    EXPECT_EQ(health["games"], 3);
    EXPECT_EQ(health["players"], 2);
}

// Pages read are kept a moment; a game ranked shows on them at once.
TEST_F(Board, ShowsAGameOnAPageReadJustBefore) {
    httplib::Client client = board.client();
    // The list already holds a board before any game has come, or there would be no first element
    // to take the hash from.
    const std::string hash = json::parse(client.Get("/v1/boards")->body)["boards"][0]["hash"];
    const std::string page = "/v1/boards/" + hash;
    EXPECT_EQ(json::parse(client.Get(page)->body)["entries"].size(), 0u);
    // The second read gives the board the chance to answer from a kept page. The read after the
    // submission must then not get that same page again.
    EXPECT_EQ(json::parse(client.Get(page)->body)["entries"].size(), 0u);
    ASSERT_EQ(submit("Ada", corpusReplay("lost.replay"))->status, 201);
    EXPECT_EQ(json::parse(client.Get(page)->body)["entries"].size(), 1u);
    EXPECT_EQ(json::parse(client.Get("/v1/boards")->body)["boards"][0]["players"], 1);
}

TEST_F(Board, AnswersAPreflightWithoutCookies) {
    httplib::Client client = board.client();
    const httplib::Result answer = client.Options("/v1/games");
    // A preflight is the question a browser asks before some requests to another origin; 204
    // answers it with headers alone.
    EXPECT_EQ(answer->status, 204);
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_NE(answer->get_header_value("Access-Control-Allow-Methods").find("POST"),
              std::string::npos);
    EXPECT_FALSE(answer->has_header("Set-Cookie"));
}

TEST(BoardLimits, RefusesAVerificationPastItsTimeAndStillAnswers) {
    test_support::TempDir folder;
    const std::string db = freshStore();
    BoardProcess board;
    // One millisecond is meant to be too short for playing the won game through, so the limit is
    // reached with an ordinary replay.
    ASSERT_TRUE(board.start(db, {"--rate", "0", "--verify-ms", "1"}));
    httplib::Client client = board.client();
    // The second round shows that the board still verifies after cutting one off. Both rounds send
    // the same bytes, yet each counts as a refusal, hence the 2 below.
    for (int i = 0; i < 2; ++i) {
        const httplib::Result answer =
            client.Post("/v1/games?name=Ada", corpusReplay("won.replay"), "text/plain");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 422);
        EXPECT_NE(answer->body.find("past its limit"), std::string::npos) << answer->body;
    }
    const json health = json::parse(client.Get("/v1/health")->body);
    EXPECT_EQ(health["games"], 0);
    EXPECT_EQ(health["refused"], 2);
}

// The board's verifiers, its children alone.
std::vector<pid_t> childrenOf(pid_t parent) {
    // Linux lists children under the thread that started them, so the lists of all the server's
    // threads are gathered.
    std::vector<pid_t> children;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(parent) + "/task")) {
        std::ifstream list(task.path() / "children");
        for (pid_t child; list >> child;) children.push_back(child);
    }
    return children;
}

// Whether a process has ended (and waits for its parent to see it).
bool ended(pid_t process) {
    // The file begins with the id, the name in brackets and the state, read here as three words,
    // so the name must hold no space. If it cannot be read the process is gone; state Z means that
    // it has ended but its parent has not collected it.
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string id, name, state;
    return !(stat >> id >> name >> state) || state == "Z";
}

// A verifier killed while it waits for its next game: the game is
// verified by another, not refused for it.
TEST(BoardLimits, VerifiesAGameAfterAnIdleVerifierWasKilled) {
    test_support::TempDir folder;
    const std::string db = freshStore();
    BoardProcess board;
    // With a single worker the verifier killed below is the only one, so no other can quietly take
    // the next game. Ada's game comes first so that a verifier has been started and is idle again.
    ASSERT_TRUE(board.start(db, {"--rate", "0", "--workers", "1"}));
    httplib::Client client = board.client();
    ASSERT_EQ(client.Post("/v1/games?name=Ada", corpusReplay("lost.replay"), "text/plain")->status,
              201);
    const std::vector<pid_t> verifiers = childrenOf(board.id());
    ASSERT_EQ(verifiers.size(), 1u) << "the verifier is kept";
    kill(verifiers[0], SIGKILL);
    // Waits up to 500 times 10 ms, 5 seconds in all, for the kill to take effect. Otherwise the
    // next game could reach a verifier that is still dying, which is a different case.
    for (int tries = 0; tries < 500 && !ended(verifiers[0]); ++tries) usleep(10000);
    const httplib::Result next =
        client.Post("/v1/games?name=Bea", corpusReplay("won.replay"), "text/plain");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->status, 201) << next->body;
}

TEST(BoardLimits, AnswersTooManyFromOneAddressWithRetryAfter) {
    test_support::TempDir folder;
    const std::string db = freshStore();
    BoardProcess board;
    ASSERT_TRUE(board.start(db, {"--rate", "1"}));
    httplib::Client client = board.client();
    const std::string lost = corpusReplay("lost.replay");
    EXPECT_EQ(client.Post("/v1/games?name=Ada", lost, "text/plain")->status, 201);
    // In a store without a rate limit these known bytes would get 200; the 429 shows that the
    // limit also holds for a game sent again.
    const httplib::Result again = client.Post("/v1/games?name=Ada", lost, "text/plain");
    EXPECT_EQ(again->status, 429);
    ASSERT_TRUE(again->has_header("Retry-After"));
    // A wait of 0 would tell the client to try again at once.
    EXPECT_GE(std::stoi(again->get_header_value("Retry-After")), 1);
    EXPECT_EQ(client.Get("/v1/health")->status, 200) << "reading is never limited";
}

TEST(BoardModeration, RemovesAGameByIdAndAPlayerByName) {
    test_support::TempDir folder;
    const std::string db = freshStore();
    {
        BoardProcess board;
        ASSERT_TRUE(board.start(db, {"--rate", "0"}));
        httplib::Client client = board.client();
        EXPECT_EQ(
            client.Post("/v1/games?name=Ada", corpusReplay("lost.replay"), "text/plain")->status,
            201);
        EXPECT_EQ(
            client.Post("/v1/games?name=Bea", corpusReplay("won.replay"), "text/plain")->status,
            201);
        // The server has ended before the commands below open the same store; the block also ends
        // the client's life.
        EXPECT_EQ(board.stop(), 0);
    }
    // The argument may be a name or an id. Bea goes by name, and id 1 is Ada's game, the first one
    // kept in this new store. Removing it twice shows that finding nothing gives exit status 1.
    EXPECT_EQ(runBoard({"remove", "Bea", "--db", db}).status, 0);
    EXPECT_EQ(runBoard({"remove", "1", "--db", db}).status, 0);
    EXPECT_EQ(runBoard({"remove", "1", "--db", db}).status, 1) << "nothing left to remove";
    BoardProcess board;
    ASSERT_TRUE(board.start(db));
    EXPECT_EQ(json::parse(board.client().Get("/v1/health")->body)["games"], 0);
}

// The test build plays rules one higher: every game kept under the old rules
// moves to the refused list with its verdict.
TEST(BoardRules, ReverifyAfterARulesChangeRefusesEveryGame) {
    test_support::TempDir folder;
    const std::string db = freshStore();
    {
        BoardProcess board;
        ASSERT_TRUE(board.start(db, {"--rate", "0"}));
        httplib::Client client = board.client();
        EXPECT_EQ(
            client.Post("/v1/games?name=Ada", corpusReplay("lost.replay"), "text/plain")->status,
            201);
        EXPECT_EQ(
            client.Post("/v1/games?name=Bea", corpusReplay("won.replay"), "text/plain")->status,
            201);
        EXPECT_EQ(board.stop(), 0);
    }
    // The unchanged program runs first as a control: it refuses nothing, so the refusals of the
    // second run come from the rules alone.
    const test_support::Finished same =
        runBoard({"reverify", "--db", db, "--data", VESK_BUILD_ROOT "/data"});
    EXPECT_EQ(same.status, 0) << same.errors;
    // Taking back() of an empty list is undefined, so the test must end here if nothing was
    // printed.
    ASSERT_FALSE(same.lines.empty());
    EXPECT_EQ(same.lines.back(), "2 games verified again, 0 refused");

    const test_support::Finished raised = runBoard(
        {"reverify", "--db", db, "--data", VESK_BUILD_ROOT "/data"}, VESK_BOARD_NEXT_RULES_PROGRAM);
    EXPECT_EQ(raised.status, 0) << raised.errors;
    // One line for each of the two refused games, then the summary. Refusing games is not a
    // failure of the command, which still exits with 0.
    ASSERT_EQ(raised.lines.size(), 3u);
    EXPECT_NE(raised.lines[0].find("MISMATCH made under rules 1, this board plays rules 2"),
              std::string::npos);
    EXPECT_EQ(raised.lines.back(), "2 games verified again, 2 refused");
    // The ordinary program opens the store again and finds the refusals there, so they were saved
    // and not just printed.
    BoardProcess board;
    ASSERT_TRUE(board.start(db));
    const json health = json::parse(board.client().Get("/v1/health")->body);
    EXPECT_EQ(health["games"], 0);
    EXPECT_EQ(health["refused"], 2);
}

}  // namespace
}  // namespace board_test
