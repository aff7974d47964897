// The real game started from anywhere: it finds data/ beside itself, in an
// installed prefix (bin/ with share/vesk-mirel/data/) or in the working
// directory, and shows its title; with no data anywhere it says where it
// looked, in a message box and on stderr, and ends with 1 once the box is
// dismissed, or at once where there is no display; with a damaged data
// folder it names every missing or broken file and ends with 1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/game_e2e/title_screen.h"
#include "tests/sdl/virtual_screen.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int TimeoutMs = 60000;  // to start: sanitised builds on a busy machine
constexpr int PromptExitMs = 10000;

// A temporary folder for one test, removed afterwards.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "vesk-anyfolder-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) root = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Makes the folder `relative` inside and returns its full path.
    std::string folder(const std::string& relative) const {
        fs::create_directories(root / relative);
        return (root / relative).string();
    }
    // A copy of the game's program at `relative`, runnable.
    std::string program(const std::string& relative) const {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        fs::copy_file(VESK_PROGRAM, path);
        return path.string();
    }

    fs::path root;
};

// Where the program lies and where it is started.
struct Layout {
    std::string program;
    std::string workingFolder;
};

struct StartCase {
    const char* name;
    Layout (*lay)(const Scratch& scratch);
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Starts the program on the screen with the disk audio driver writing into
// `scratch`, as the end-to-end test does.
bool startGame(test_support::ChildProcess& game, const sdl_test::VirtualScreen& screen,
               const Layout& layout, const Scratch& scratch) {
    return game.start({layout.program},
                      {"DISPLAY=" + screen.name(), "SDL_AUDIODRIVER=disk",
                       "SDL_DISKAUDIOFILE=" + (scratch.root / "captured.raw").string()},
                      {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}, layout.workingFolder);
}

// Gives the window the keyboard and presses `key` on it, as a player would.
bool press(const sdl_test::VirtualScreen& screen, Window window, const std::string& key) {
    test_support::ChildProcess keyboard;
    return keyboard.start({"xdotool", "windowfocus", "--sync", std::to_string(window), "keydown",
                           key, "sleep", "1", "keyup", key},
                          {"DISPLAY=" + screen.name()}, {}) &&
           keyboard.waitForExit(TimeoutMs) == 0;
}

class FindsItsData : public testing::TestWithParam<StartCase> {};

TEST_P(FindsItsData, ShowsTheTitleAndEscapeEndsWithZero) {
    const game_e2e::Picture title = game_e2e::titlePicture(VESK_TITLE_PNG);
    ASSERT_FALSE(title.empty()) << "cannot read " << VESK_TITLE_PNG;
    Scratch scratch;
    ASSERT_FALSE(scratch.root.empty());
    const Layout layout = GetParam().lay(scratch);

    sdl_test::VirtualScreen screen;
    ASSERT_TRUE(screen.start(800, 600)) << "Xvfb did not start";
    test_support::ChildProcess game;
    ASSERT_TRUE(startGame(game, screen, layout, scratch));
    bool shown = false;
    Window window = 0;
    for (int waited = 0; !shown && waited < TimeoutMs; waited += 50) {
        // SDL may make its window afresh: look it up again each time.
        window = screen.findWindow("Vesk Mirel", TimeoutMs);
        int x = 0;
        int y = 0;
        screen.windowOrigin(window, &x, &y);
        shown = game_e2e::showsTitle(
            screen.grab(x, y, game_e2e::ScreenWidth, game_e2e::ScreenHeight), title);
        if (!shown) usleep(50000);
    }
    EXPECT_TRUE(shown) << "the title never showed";
    ASSERT_TRUE(press(screen, window, "Escape"));
    EXPECT_EQ(game.waitForExit(TimeoutMs), 0) << game.errorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    From, FindsItsData,
    testing::Values(
        // The build folder's program, started in an empty folder elsewhere.
        StartCase{"AnotherFolder",
                  [](const Scratch& scratch) {
                      return Layout{VESK_PROGRAM, scratch.folder("elsewhere")};
                  }},
        // An installed prefix, started in an empty folder.
        StartCase{"InstalledPrefix",
                  [](const Scratch& scratch) {
                      const std::string program = scratch.program("prefix/bin/Vesk_Mirel");
                      fs::copy(VESK_PROGRAM_FOLDER "/data",
                               scratch.folder("prefix/share/vesk-mirel/data"),
                               fs::copy_options::recursive);
                      return Layout{program, scratch.folder("elsewhere")};
                  }},
        // The program alone in a folder, started where data/ is.
        StartCase{"WorkingDirectory",
                  [](const Scratch& scratch) {
                      return Layout{scratch.program("alone/Vesk_Mirel"), VESK_PROGRAM_FOLDER};
                  }}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// What the message says: the file it looked for, each folder, how to make
// the data.
void expectMissingDataMessage(const std::string& errors, const std::string& programFolder) {
    EXPECT_NE(errors.find("cannot find the game's data (data/title.png)"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("  " + programFolder + "\n"), std::string::npos) << errors;
    EXPECT_NE(
        errors.find("  " + fs::path(programFolder).parent_path().string() + "/share/vesk-mirel\n"),
        std::string::npos)
        << errors;
    EXPECT_NE(errors.find("scripts/build.sh"), std::string::npos) << errors;
    EXPECT_NE(errors.find("cmake --build"), std::string::npos) << errors;
}

TEST(WithoutData, AMessageBoxSaysWhereItLookedAndTheProgramEndsWithOne) {
    Scratch scratch;
    ASSERT_FALSE(scratch.root.empty());
    const Layout layout{scratch.program("alone/Vesk_Mirel"), scratch.folder("alone")};
    sdl_test::VirtualScreen screen;
    ASSERT_TRUE(screen.start(800, 600)) << "Xvfb did not start";
    test_support::ChildProcess game;
    ASSERT_TRUE(startGame(game, screen, layout, scratch));

    const Window box = screen.findWindow("Vesk Mirel", TimeoutMs);
    ASSERT_NE(box, 0u) << "no message box";
    EXPECT_EQ(fs::exists(scratch.root / "captured.raw"), false) << "the game started";
    ASSERT_TRUE(press(screen, box, "Return"));
    EXPECT_EQ(game.waitForExit(PromptExitMs), 1);
    expectMissingDataMessage(game.errorOutput(), scratch.root.string() + "/alone");
}

TEST(WithoutData, NoDisplayTheMessageGoesToStderrAndTheProgramEndsAtOnce) {
    Scratch scratch;
    ASSERT_FALSE(scratch.root.empty());
    const std::string program = scratch.program("alone/Vesk_Mirel");
    test_support::ChildProcess game;
    ASSERT_TRUE(game.start({program}, {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                           scratch.folder("alone")));
    EXPECT_EQ(game.waitForExit(PromptExitMs), 1);
    expectMissingDataMessage(game.errorOutput(), scratch.root.string() + "/alone");
}

// A data folder damaged one way: what is done to it, the files the message
// must name.
struct DamageCase {
    const char* name;
    void (*damage)(const fs::path& data);
    std::vector<std::string> named;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

void overwrite(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// The first `bytes` bytes of the file kept.
void truncate(const fs::path& file, std::uintmax_t bytes) { fs::resize_file(file, bytes); }

// Zeros over the middle of the file, its length kept.
void corrupt(const fs::path& file) {
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    stream.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2));
    stream << std::string(64, '\0');
}

class DamagedData : public testing::TestWithParam<DamageCase> {};

// Without a display the message goes to stderr alone: the program ends at
// once, before any window, naming exactly the damaged files.
TEST_P(DamagedData, NamesEveryBrokenFileAndTheProgramEndsWithOne) {
    Scratch scratch;
    ASSERT_FALSE(scratch.root.empty());
    const std::string program = scratch.program("alone/Vesk_Mirel");
    fs::copy(VESK_PROGRAM_FOLDER "/data", scratch.folder("alone/data"),
             fs::copy_options::recursive);
    GetParam().damage(scratch.root / "alone");
    test_support::ChildProcess game;
    ASSERT_TRUE(game.start({program}, {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                           scratch.folder("elsewhere")));
    EXPECT_EQ(game.waitForExit(TimeoutMs), 1);
    const std::string errors = game.errorOutput();
    EXPECT_NE(errors.find("the game's data is damaged"), std::string::npos) << errors;
    std::vector<std::string> named;
    for (size_t at = errors.find("\n  data/"); at != std::string::npos;
         at = errors.find("\n  data/", at + 1)) {
        named.push_back(errors.substr(at + 3, errors.find('\n', at + 1) - at - 3));
    }
    EXPECT_EQ(named, GetParam().named) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Install, DamagedData,
    testing::Values(DamageCase{"PictureGone",
                               [](const fs::path& home) { fs::remove(home / "data/vesk.png"); },
                               {"data/vesk.png"}},
                    DamageCase{"PictureCorrupt",
                               [](const fs::path& home) { corrupt(home / "data/side.png"); },
                               {"data/side.png"}},
                    DamageCase{"SheetCutShort",
                               [](const fs::path& home) {
                                   fs::copy_file(home / "data/flash.png", home / "data/block.png",
                                                 fs::copy_options::overwrite_existing);
                               },
                               {"data/block.png"}},
                    DamageCase{"SoundTruncated",
                               [](const fs::path& home) { truncate(home / "data/miss.wav", 4000); },
                               {"data/miss.wav"}},
                    DamageCase{"MusicGarbled",
                               [](const fs::path& home) {
                                   overwrite(home / "data/BGM129-110921-urameiro-wav.ogg",
                                             "OggS garbled");
                               },
                               {"data/BGM129-110921-urameiro-wav.ogg"}},
                    DamageCase{"StageGarbled",
                               [](const fs::path& home) {
                                   overwrite(home / "data/stage03.txt", "1 1 1 x 0");
                               },
                               {"data/stage03.txt line 1 column 7: a stray 'x' stops the reader "
                                "after 3 of 225 numbers",
                                "data/stage03.txt line 1 column 1 tile (0,0): the start tile is a "
                                "wall"}},
                    DamageCase{"VeskOnAWall",
                               [](const fs::path& home) {
                                   std::string grid;
                                   for (int row = 0; row < 15; ++row) {
                                       for (int column = 0; column < 15; ++column) {
                                           grid += row == 1 && column == 1 ? "1 " : "0 ";
                                       }
                                       grid += "\n";
                                   }
                                   overwrite(home / "data/estage01.txt", grid);
                               },
                               {"data/estage01.txt line 2 column 3 tile (1,1): a vesk on a wall"}},
                    DamageCase{"SeveralAtOnce",
                               [](const fs::path& home) {
                                   fs::remove(home / "data/player.png");
                                   fs::remove(home / "data/getty.wav");
                                   truncate(home / "data/estage08.txt", 100);
                               },
                               {"data/player.png", "data/getty.wav",
                                "data/estage08.txt line 3 column 11: the file ends after 33 of "
                                "225 numbers",
                                "data/estage08.txt: no vesk to catch"}}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace
