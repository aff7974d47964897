// Many clients at once: 2,000 submissions of the corpus's games that rank,
// from 32 clients, most of them sent again and again (the autoplayer makes
// more, but a sanitized game of its takes a minute on a loaded machine). Every game
// answered 201 or 200 is on the board afterwards; nothing but 503 with
// Retry-After when the verifiers are busy. Then the same with the server
// killed in the middle: every game answered 201 is there after a restart.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/board/board_process.h"
#include "tests/support/temp_dir.h"

namespace board_test {
namespace {

using nlohmann::json;

constexpr int Clients = 32;
constexpr int Submissions = 2000;

std::vector<std::string> replays;

struct Tally {
    std::mutex mutex;
    std::map<int64_t, std::string> created;   // answered 201: id and bytes
    std::map<int64_t, std::string> answered;  // 201 or 200
    std::map<int, int> statuses;
    int busyWithoutRetryAfter = 0;
};

// Sends this client's share until it is done or the server is gone.
void sendShare(int port, int client, Tally& tally, std::atomic<bool>& gone) {
    httplib::Client http("127.0.0.1", port);
    http.set_read_timeout(300, 0);
    for (int i = client; i < Submissions && !gone; i += Clients) {
        const std::string& bytes = replays[static_cast<size_t>(i * 7 + client) % replays.size()];
        const std::string name = "P" + std::to_string(client);
        httplib::Result answer = http.Post("/v1/games?name=" + name, bytes, "text/plain");
        // A connection the loaded machine dropped is sent again, as a client
        // would, a bounded number of times; so is a 503.
        int dropped = 0;
        while (!gone && ((!answer && ++dropped <= 20) || (answer && answer->status == 503))) {
            if (answer) {
                std::lock_guard lock(tally.mutex);
                tally.statuses[503] += 1;
                if (!answer->has_header("Retry-After")) tally.busyWithoutRetryAfter += 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            answer = http.Post("/v1/games?name=" + name, bytes, "text/plain");
        }
        if (!answer) continue;  // the server was killed under it
        std::lock_guard lock(tally.mutex);
        tally.statuses[answer->status] += 1;
        if (answer->status != 201 && answer->status != 200) continue;
        const int64_t id = json::parse(answer->body)["id"];
        tally.answered[id] = bytes;
        if (answer->status == 201) tally.created[id] = bytes;
    }
}

void sendAll(int port, Tally& tally, std::atomic<bool>& gone) {
    std::vector<std::thread> clients;
    for (int client = 0; client < Clients; ++client) {
        clients.emplace_back(sendShare, port, client, std::ref(tally), std::ref(gone));
    }
    for (std::thread& thread : clients) thread.join();
}

// Every game in `games` is kept with its very bytes.
void expectKept(BoardProcess& board, const std::map<int64_t, std::string>& games) {
    httplib::Client client = board.client();
    for (const auto& [id, bytes] : games) {
        const httplib::Result kept = client.Get("/v1/games/" + std::to_string(id));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->status, 200) << "game " << id;
        EXPECT_TRUE(kept->body == bytes) << "game " << id;
    }
}

class BoardLoad : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* name : {"won.replay", "won-slipping.replay", "lost.replay"}) {
            replays.push_back(corpusReplay(name));
        }
    }

    test_support::TempDir folder;
    std::string db = freshStore();
};

TEST_F(BoardLoad, KeepsEveryGameItAnsweredUnderManyClients) {
    BoardProcess board;
    ASSERT_TRUE(board.start(db, {"--rate", "0", "--workers", "2", "--queue", "4"}));
    Tally tally;
    std::atomic<bool> gone{false};
    sendAll(board.port(), tally, gone);

    int answered = 0;
    for (const auto& [status, count] : tally.statuses) {
        EXPECT_TRUE(status == 201 || status == 200 || status == 503) << status << " x" << count;
        if (status != 503) answered += count;
    }
    EXPECT_EQ(answered, Submissions);
    EXPECT_EQ(tally.busyWithoutRetryAfter, 0);
    EXPECT_EQ(tally.created.size(), tally.answered.size()) << "one entry for the same bytes";
    EXPECT_LE(tally.created.size(), replays.size());
    expectKept(board, tally.answered);
    EXPECT_EQ(board.stop(), 0) << board.errors();
}

TEST_F(BoardLoad, LosesNothingAnsweredWhenKilledMidway) {
    Tally tally;
    {
        BoardProcess board;
        ASSERT_TRUE(board.start(db, {"--rate", "0", "--workers", "2", "--queue", "4"}));
        std::atomic<bool> gone{false}, sent{false};
        // Kills the server once half the games are in, or when every game was
        // sent before that.
        std::thread killer([&] {
            while (!sent) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                std::lock_guard lock(tally.mutex);
                if (tally.created.size() >= replays.size() / 2) break;
            }
            board.kill9();
            gone = true;
        });
        sendAll(board.port(), tally, gone);
        sent = true;
        killer.join();
    }
    ASSERT_FALSE(tally.created.empty());
    BoardProcess again;
    ASSERT_TRUE(again.start(db));
    expectKept(again, tally.created);
}

}  // namespace
}  // namespace board_test
