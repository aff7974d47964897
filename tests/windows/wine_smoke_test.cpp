// The Windows programs under wine on a virtual X screen of their own. Each
// opens its window titled "Vesk Mirel" and shows the title picture, and
// Escape ends it with exit status 0. In Vesk_Mirel.exe, Z starts a game
// (the screen changes) and the stage is played by the Right arrow key for a
// few seconds: the replay the game keeps of it holds that key in its Play
// frames and plays out the same in the native replay tool. Given
// `--replay FILE` on its command line, it watches the replay (at the speed
// 0 pressed in its window) to the replay's own end line. scores.txt in the
// portable folder is written there (a damaged one set aside and written
// again) and read by the next start: its high score reaches the game, whose
// replay begins with it.
//
// Wine keeps its prefix (its Windows folder, slow to make) in the cache, so
// only the first run pays for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/fnv1a.h"
#include "platform/platform.h"
#include "tests/sdl/virtual_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

using sdl_test::VirtualScreen;
using test_support::ChildProcess;

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr int PrefixTimeoutMs = 240000;  // a new prefix takes a minute or more
constexpr int TimeoutMs = 60000;
constexpr int IntroSeconds = 6;  // the stage's intro jingle, with room to spare

std::filesystem::path winePrefix() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    const std::filesystem::path base =
        cache != nullptr && *cache != '\0'
            ? std::filesystem::path(cache)
            : std::filesystem::path(home != nullptr ? home : "/tmp") / ".cache";
    return base / "vesk-mirel" / "wine";
}

// The part of the screen where the game draws: the window's 640 x 480.
std::vector<std::uint32_t> grabGame(VirtualScreen& screen, Window window) {
    int x = 0;
    int y = 0;
    screen.windowOrigin(window, &x, &y);
    x = std::clamp(x, 0, ScreenWidth - 640);
    y = std::clamp(y, 0, ScreenHeight - 480);
    return screen.grab(x, y, 640, 480);
}

// Of 640 x 480 pixels, how many are not black / differ between two grabs.
long litPixels(const std::vector<std::uint32_t>& grab) {
    return std::count_if(grab.begin(), grab.end(), [](std::uint32_t p) { return p != 0; });
}
long changedPixels(const std::vector<std::uint32_t>& before,
                   const std::vector<std::uint32_t>& after) {
    long changed = 0;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
        changed += before[i] != after[i];
    return changed;
}

class WineRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screen.start(ScreenWidth, ScreenHeight)) << "Xvfb does not start";
        std::filesystem::create_directories(winePrefix());
        // Wine quiet, no Mono or Gecko installers, no sound system probing.
        environment = {"DISPLAY=" + screen.name(), "WINEPREFIX=" + winePrefix().string(),
                       "WINEDEBUG=-all",
                       "WINEDLLOVERRIDES=mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv=",
                       "WINEARCH=win64"};
        ChildProcess boot;
        ASSERT_TRUE(boot.start({"wineboot", "--init"}, environment, {}));
        ASSERT_EQ(boot.waitForExit(PrefixTimeoutMs), 0) << boot.errorOutput();
    }

    void TearDown() override {
        // Ends the wine server of this prefix and whatever still runs in it.
        ChildProcess server;
        if (server.start({"wineserver", "-k"}, environment, {})) server.waitForExit(TimeoutMs);
    }

    // Presses and releases a key on the focused window, held for a few
    // frames so the game's once-a-frame read sees it.
    void press(Window window, const char* key) {
        ChildProcess keyboard;
        ASSERT_TRUE(keyboard.start({"xdotool", "windowfocus", "--sync", std::to_string(window),
                                    "keydown", key, "sleep", "0.3", "keyup", key},
                                   {"DISPLAY=" + screen.name()}, {}));
        ASSERT_EQ(keyboard.waitForExit(TimeoutMs), 0) << keyboard.errorOutput();
    }

    // Starts the program of a copy of the Windows folder, made portable
    // (its replays go to user\ beside it; the copy is made once), and waits
    // for its title picture: well over a tenth of the screen lit.
    void startShowingTheTitle(const char* program) { startShowingTheTitle(program, game); }
    void startShowingTheTitle(const char* program, ChildProcess& process) {
        if (!std::filesystem::exists(folder())) {
            std::filesystem::copy(VESK_WINDOWS_FOLDER, folder(),
                                  std::filesystem::copy_options::recursive);
            std::ofstream(folder() / "portable.txt") << "\n";
        }
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder());  // the game reads data\ beside it
        const bool started =
            process.start({"wine", (folder() / program).string()}, environment, {});
        std::filesystem::current_path(previous);
        ASSERT_TRUE(started);
        title.clear();

        window = screen.findWindow("Vesk Mirel", TimeoutMs);
        ASSERT_NE(window, 0u) << "no window titled \"Vesk Mirel\"";
        for (int waited = 0; waited < TimeoutMs && litPixels(title) < 640 * 480 / 10;
             waited += 250) {
            usleep(250000);
            title = grabGame(screen, window);
        }
        ASSERT_GE(litPixels(title), 640 * 480 / 10) << "the title picture does not show";
    }

    std::filesystem::path folder() const { return copy.path() / "folder"; }

    // Z starts a game; past its intro the player walks right for a moment
    // (so that the game has Play frames), and Escape quits with 0.
    void playAMomentAndQuit(ChildProcess& process) {
        press(window, "z");
        sleep(IntroSeconds);
        hold(window, "Right", 1);
        press(window, "Escape");
        EXPECT_EQ(process.waitForExit(TimeoutMs), 0) << process.errorOutput();
    }

    // Holds a key down for some seconds on the focused window.
    void hold(Window window, const char* key, int seconds) {
        ChildProcess keyboard;
        ASSERT_TRUE(keyboard.start({"xdotool", "windowfocus", "--sync", std::to_string(window),
                                    "keydown", key, "sleep", std::to_string(seconds), "keyup", key},
                                   {"DISPLAY=" + screen.name()}, {}));
        ASSERT_EQ(keyboard.waitForExit(TimeoutMs), 0) << keyboard.errorOutput();
    }

    VirtualScreen screen;
    std::vector<std::string> environment;
    test_support::TempDir copy;
    ChildProcess game;
    Window window = 0;
    std::vector<std::uint32_t> title;
};

// The pad bits of a replay's Play frames, each once.
std::set<int> padBitsPlayed(const std::filesystem::path& replay) {
    std::ifstream in(replay);
    std::set<int> played;
    std::string word;
    bool inPads = false;
    while (in >> word) {
        if (word == "pads") {
            inPads = true;
        } else if (inPads && word.find('*') != std::string::npos) {
            played.insert(std::stoi(word.substr(0, word.find('*'))));
        } else {
            inPads = false;
        }
    }
    return played;
}

TEST_F(WineRun, TitleThenZStartsAGamePlayedByKeysAndEscapeQuitsWithZero) {
    ASSERT_NO_FATAL_FAILURE(startShowingTheTitle("Vesk_Mirel.exe"));

    press(window, "z");
    std::vector<std::uint32_t> afterZ;
    for (int waited = 0; waited < TimeoutMs && changedPixels(title, afterZ) < 640 * 480 / 20;
         waited += 250) {
        usleep(250000);
        afterZ = grabGame(screen, window);
    }
    ASSERT_GE(changedPixels(title, afterZ), 640 * 480 / 20) << "Z did not start a game";

    // Past the stage's intro, the player walks right. One key only: a walk
    // may meet a creature at any moment, and the keys after it would fall in
    // the Miss, which has no Play frames.
    sleep(IntroSeconds);
    hold(window, "Right", 2);
    press(window, "Escape");
    EXPECT_EQ(game.waitForExit(TimeoutMs), 0) << game.errorOutput();

    std::vector<std::filesystem::path> replays;
    for (const auto& entry : std::filesystem::directory_iterator(folder() / "user/replays"))
        replays.push_back(entry.path());
    ASSERT_EQ(replays.size(), 1u) << "the game kept no replay of the game played";
    const std::set<int> played = padBitsPlayed(replays.front());
    EXPECT_EQ(played.count(platform::PadRight), 1u) << "no Play frame saw Right";
    const test_support::Finished verified =
        test_support::runProgram({VESK_TRACE_PROGRAM, "--root", folder().string(), "--replay",
                                  replays.front().string(), "--verify"});
    EXPECT_EQ(verified.status, 0) << verified.errors;
    ASSERT_FALSE(verified.lines.empty());
    EXPECT_EQ(verified.lines.front().rfind("OK end ", 0), 0u) << verified.lines.front();
    EXPECT_NE(verified.lines.front().find(" quit "), std::string::npos) << verified.lines.front();
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The one replay in `replays` not among `known`.
std::filesystem::path newReplay(const std::filesystem::path& replays,
                                const std::set<std::filesystem::path>& known) {
    for (const auto& entry : std::filesystem::directory_iterator(replays)) {
        if (known.count(entry.path()) == 0) return entry.path();
    }
    return {};
}

// The replay's stage set as scores.txt names it: FNV-1a over its sixteen
// stage file hashes, each four bytes, low byte first.
std::string stageSetOf(const std::filesystem::path& replay) {
    std::ifstream in(replay);
    std::string word;
    while (in >> word && word != "stages") {
    }
    std::uint64_t hash = fnv1a::Start64;
    for (int file = 0; file < 16 && in >> word; ++file)
        hash = fnv1a::word64(static_cast<std::uint32_t>(std::stoul(word, nullptr, 16)), hash);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

TEST_F(WineRun, ScoresInThePortableFolderAreWrittenThereAndReadAfterARestart) {
    // A damaged scores.txt: set aside and written again with what was read.
    std::filesystem::copy(VESK_WINDOWS_FOLDER, folder(), std::filesystem::copy_options::recursive);
    std::ofstream(folder() / "portable.txt") << "\n";
    std::filesystem::create_directories(folder() / "user");
    std::ofstream(folder() / "user/scores.txt") << "high 00000000000000bb 700\n~~~\n";
    ASSERT_NO_FATAL_FAILURE(startShowingTheTitle("Vesk_Mirel.exe"));
    playAMomentAndQuit(game);
    EXPECT_NE(fileText(folder() / "user/scores.txt.bad").find("~~~"), std::string::npos);
    const std::string rewritten = fileText(folder() / "user/scores.txt");
    EXPECT_NE(rewritten.find("vesk-mirel-scores 2\nhigh 00000000000000bb 700\n"), std::string::npos)
        << rewritten;
    const std::filesystem::path first = newReplay(folder() / "user/replays", {});
    ASSERT_FALSE(first.empty()) << "the game kept no replay";

    // The installed stages' high score and a best game put in: the next
    // start reads them, and the game it plays begins with that high score.
    const std::string set = stageSetOf(first);
    std::ofstream(folder() / "user/scores.txt", std::ios::app)
        << "high " << set << " 4200\ngame " << set << " 4200 3 2026-12-17 "
        << first.filename().string() << "\n";
    ChildProcess again;
    ASSERT_NO_FATAL_FAILURE(startShowingTheTitle("Vesk_Mirel.exe", again));
    playAMomentAndQuit(again);
    const std::filesystem::path second = newReplay(folder() / "user/replays", {first});
    ASSERT_FALSE(second.empty()) << "the game kept no replay";
    EXPECT_NE(fileText(second).find("\nstart 1 high=4200\n"), std::string::npos)
        << fileText(second);
    // The best game's replay stays, and nothing of the file was lost.
    EXPECT_TRUE(std::filesystem::exists(first));
    const std::string kept = fileText(folder() / "user/scores.txt");
    EXPECT_NE(kept.find("high " + set + " 4200\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("game " + set + " 4200 3 2026-12-17 "), std::string::npos) << kept;
}

// The full-screen program starts into its title as well.
TEST_F(WineRun, FullScreenProgramShowsTheTitleAndEscapeQuitsWithZero) {
    ASSERT_NO_FATAL_FAILURE(startShowingTheTitle("Vesk_Mirel_full.exe"));
    press(window, "Escape");
    EXPECT_EQ(game.waitForExit(TimeoutMs), 0) << game.errorOutput();
}

// The end line end_lines.txt gives the replay.
std::string endLineOf(const std::string& name) {
    std::ifstream lines(std::string(VESK_REPLAY_CORPUS) + "/end_lines.txt");
    for (std::string replay, verdict; lines >> replay && std::getline(lines, verdict);) {
        if (replay == name) return verdict.substr(4);  // past " OK "
    }
    return "";
}

TEST_F(WineRun, WatchesTheReplayItsCommandLineNames) {
    const std::filesystem::path folder = VESK_WINDOWS_FOLDER;
    // Wine shows the root of this machine as drive Z:.
    const std::string replay = "Z:" + std::string(VESK_REPLAY_CORPUS) + "/quit.replay";
    ChildProcess game;
    ASSERT_TRUE(game.start({"wine", (folder / "Vesk_Mirel.exe").string(), "--replay", replay},
                           environment, {}, folder.string()));
    const Window window = screen.findWindow("Vesk Mirel", TimeoutMs);
    ASSERT_NE(window, 0u) << "no window titled \"Vesk Mirel\"";
    press(window, "0");

    std::string output;
    std::string errors;
    ASSERT_TRUE(game.readToEnd(&output, &errors, TimeoutMs)) << errors;
    EXPECT_EQ(game.waitForExit(TimeoutMs), 0) << errors;
    EXPECT_NE(output.find("watched: " + endLineOf("quit.replay")), std::string::npos)
        << output << errors;
}

}  // namespace
