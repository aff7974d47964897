// The real side panel drawn by the game on the headless framebuffer from the
// generated pictures: every number, life mark and icon lands on a background
// that matches its own, so nothing of the picture shows round them.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/panel/side_panel.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/data/decoded.h"

namespace {

uint16_t rgb565(uint32_t rgb) {
    return uint16_t(((rgb >> 19) & 0x1f) << 11 | ((rgb >> 10) & 0x3f) << 5 | ((rgb >> 3) & 0x1f));
}

struct PanelState {
    const char* name;
    int highScore, score, stage, time, lives, toAppear;
};

void PrintTo(const PanelState& state, std::ostream* out) { *out << state.name; }

constexpr PanelState States[] = {
    {"first_frame", 0, 0, 1, 100, 4, 15},
    {"long_numbers", 99999900, 12345600, 8, 7, 2, 16},
    {"ending", 12000, 12000, 9, 0, 0, 0},
    {"game_lost", 4300, 4300, 3, 100, -1, 3},
};

class DrawnPanel : public testing::TestWithParam<PanelState> {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(VESK_DATA_DIR).parent_path());
        headless::reset();
        ASSERT_EQ(platform::startLibrary(), 0);
        platform::setTransparentColour(255, 0, 255);
        platform::drawToBackBuffer();
        ASSERT_TRUE(decodePng(dataFile("side.png"), side));
        ASSERT_TRUE(decodePng(dataFile("number.png"), digits));
        ASSERT_TRUE(decodePng(dataFile("veskicon.png"), icon));
    }
    void TearDown() override {
        platform::endLibrary();
        std::filesystem::current_path(previous);
    }
    // The framebuffer at (x, y) against the picture `p` at (px, py).
    static bool shows(int x, int y, const Picture& p, int px, int py) {
        return headless::pixel(x, y) == rgb565(p.at(px, py));
    }
    std::filesystem::path previous;
    Picture side, digits, icon;
};

TEST_P(DrawnPanel, NumbersLivesAndIconsSitInTheirPlaces) {
    const PanelState& s = GetParam();
    SidePanel panel{};
    panel.construct();
    panel.highScore = s.highScore;
    panel.score = s.score;
    panel.stage = s.stage;
    panel.time = s.time;
    panel.lives = s.lives;
    panel.toAppear = s.toAppear;
    platform::clearScreen();
    panel.drawPanel();

    // Numbers: each digit cell where the game puts it, the rest of the band
    // as the side picture has it, and that is the digits' background.
    const int values[4] = {s.highScore, s.score, s.stage, s.time};
    const int rows[4] = {48, 96, 144, 192};
    for (int n = 0; n < 4; ++n) {
        int value = values[n];
        int x = 600;
        do {
            for (int y = 0; y < 8; ++y)
                for (int i = 0; i < 8; ++i)
                    ASSERT_TRUE(shows(x + i, rows[n] + y, digits, 8 * (value % 10) + i, y))
                        << "digit at " << x + i << "," << rows[n] + y;
            value /= 10;
            x -= 8;
        } while (value > 0);
        for (int y = rows[n]; y < rows[n] + 8; ++y)
            for (int i = 520; i <= x + 7; ++i)
                ASSERT_EQ(headless::pixel(i, y), rgb565(digits.at(7, 7))) << i << "," << y;
    }

    // Lives: the marks still held show, the box hides the rest, and the band
    // beyond it is black as the box is.
    const int boxRight = 608 - 8 * s.lives;
    for (int y = 240; y < 248; ++y) {
        for (int x = 568; x < boxRight; ++x) ASSERT_EQ(headless::pixel(x, y), 0) << x << "," << y;
        for (int x = boxRight; x < 616; ++x)
            ASSERT_TRUE(shows(x, y, side, x - 480, y)) << x << "," << y;
        for (int x = 608; x < 616; ++x) ASSERT_EQ(headless::pixel(x, y), 0) << x << "," << y;
    }

    // Icons: each one whole in its place, the empty places on its background;
    // a sixteenth icon still finds room at the end of the last row.
    for (int i = 0; i < 16; ++i) {
        const int x = 520 + 16 * (i < 10 ? i % 5 : i - 10);
        const int y = i < 5 ? 328 : i < 10 ? 352 : 376;
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 16; ++dx) {
                if (i < s.toAppear)
                    ASSERT_TRUE(shows(x + dx, y + dy, icon, dx, dy)) << "icon " << i;
                else
                    ASSERT_EQ(headless::pixel(x + dx, y + dy), rgb565(icon.at(0, 0)))
                        << "empty place " << i;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(States, DrawnPanel, testing::ValuesIn(States),
                         [](const testing::TestParamInfo<PanelState>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
