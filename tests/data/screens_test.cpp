// The game itself shows our pictures where they belong: the screenshot tool
// plays the real game headless, and its pictures of the phases are compared
// with the generated files, pixel by pixel in 16-bit colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/data/decoded.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

uint32_t in16Bits(uint32_t rgb) { return rgb & 0xf8fcf8; }

class PhaseScreens : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // One folder per test process: CTest may run these side by side.
        folder = new fs::path(fs::path(testing::TempDir()) /
                              ("vesk_mirel_screens_" + std::to_string(getpid())));
        fs::remove_all(*folder);
        const test_support::Finished run = test_support::runProgram(
            {VESK_SCREENS, folder->string()}, {}, fs::path(VESK_DATA_DIR).parent_path().string());
        ASSERT_EQ(run.status, 0) << run.errors;
    }
    static void TearDownTestSuite() {
        fs::remove_all(*folder);
        delete folder;
    }
    static Picture screen(const std::string& name) {
        Picture p;
        EXPECT_TRUE(decodePng((*folder / name).string(), p)) << name;
        return p;
    }
    // The screen shows `p`'s rectangle (px, py, w, h) with its top-left at (x, y).
    static void expectShows(const Picture& shot, int x, int y, const Picture& p, int px, int py,
                            int w, int h, const char* what) {
        ASSERT_EQ(shot.width, 640);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                ASSERT_EQ(in16Bits(shot.at(x + i, y + j)), in16Bits(p.at(px + i, py + j)))
                    << what << " at " << x + i << "," << y + j;
    }
    static fs::path* folder;
};

fs::path* PhaseScreens::folder = nullptr;

Picture data(const char* name) {
    Picture p;
    EXPECT_TRUE(decodePng(dataFile(name), p)) << name;
    return p;
}

TEST_F(PhaseScreens, TitleAndEndingShowTheirPictures) {
    expectShows(screen("title.png"), 0, 0, data("title.png"), 0, 0, 640, 480, "title");
    expectShows(screen("ending.png"), 0, 0, data("ending.png"), 0, 0, 480, 480, "ending");
}

TEST_F(PhaseScreens, BannersReadWithTheStageNumberInTheirGap) {
    const Picture words = data("word.png");
    const Picture digits = data("number.png");
    struct Banner {
        const char* shot;
        int strip;
        int stage;  // 0: no number
    };
    for (const Banner& b : {Banner{"intro.png", 0, 1}, Banner{"clear.png", 1, 1},
                            Banner{"gameover.png", 2, 0}, Banner{"lost/gameover.png", 2, 0}}) {
        const Picture shot = screen(b.shot);
        expectShows(shot, 184, 236, words, 0, 8 * b.strip, 56, 8, b.shot);
        expectShows(shot, 248, 236, words, 64, 8 * b.strip, 48, 8, b.shot);
        if (b.stage > 0)
            expectShows(shot, 240, 236, digits, 8 * b.stage, 0, 8, 8, b.shot);
        else
            expectShows(shot, 240, 236, words, 56, 8 * b.strip, 8, 8, b.shot);
    }
}

// (In a burst frame the panel is drawn in the additive mode the overlay left
// behind, a little dimmed; that frame is not among these.)
TEST_F(PhaseScreens, EveryPhaseDrawsThePanel) {
    const Picture side = data("side.png");
    for (const char* shot : {"intro.png", "play.png", "fainted.png", "fusing.png", "hunter.png",
                             "lost/miss.png", "clear.png", "ending.png", "gameover.png"}) {
        // The top of the panel, above every number.
        expectShows(screen(shot), 480, 0, side, 0, 0, 160, 40, shot);
    }
}

}  // namespace
