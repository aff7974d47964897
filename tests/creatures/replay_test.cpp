// The whole game from the outside, through the replay tool: one stage built
// so that a catch, a fusion, a flash with its split and wake-up, a second
// fusion and a miss happen at frames worked out by hand, checked against
// the fields of the tool's frame lines that each moment is about.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/fixture_files.h"
#include "tests/support/temp_dir.h"

namespace {

// '#' wall, '.' floor, 'P' the player's start, 'V' a vesk's home, 'M' a
// mirel's, 'F' a flash pickup. The player's pocket at the top left leads
// down to the pickup and along row 2 to the corridor where the mirel walks
// up and down and the second vesk waits at the top.
const char* const Stage[15] = {
    "PV#############", "#.#####V#######", "#F......#######", "#######.#######", "#######.#######",
    "#######M#######", "###############", "###############", "###############", "###############",
    "###############", "###############", "###############", "###############", "###############",
};

std::string grid(char (*value)(char)) {
    std::string text;
    for (const char* row : Stage) {
        for (int column = 0; column < 15; ++column) {
            text += value(row[column]);
            text += column < 14 ? ' ' : '\n';
        }
    }
    return text;
}

char tileOf(char c) { return c == '#' ? '1' : '0'; }

char creatureOf(char c) {
    switch (c) {
    case 'V':
        return '1';
    case 'M':
        return '2';
    case 'F':
        return '3';
    default:
        return '0';
    }
}

// Right at the start the player walks right until the wall stops it on the
// first vesk's home; at frame 214 it walks down onto the pickup and on to
// the dead end below it, where it stays.
std::string moves() {
    std::string text = "4";
    for (int frame = 2; frame < 214; ++frame) text += " 0";
    return text + " 1\n";
}

std::vector<std::string> runTrace(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{VESK_TRACE_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const test_support::Finished run = test_support::runProgram(command);
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.lines;
}

// One Play frame as the tool prints it, read back into its numbers.
struct Frame {
    int result = -1;
    std::vector<int> player;  // x, y, vx, vy, anim tick, frame
    std::vector<int> panel;   // score, high score, stage, time, lives, tick, toAppear
    std::vector<int> stage;   // reserve, toCatch, toAppear, flash state and counter, ...
    std::vector<std::vector<int>> creatures;  // state, x, y, vx, vy, speed, timer, home x, home y
    std::vector<std::vector<int>> pickups;    // x, y, present
};

enum PlayerField { PlayerX, PlayerY };
enum CreatureField { State, X, Y, Vx, Vy, Speed, Timer, HomeX, HomeY };
enum PanelField { Score = 0, Lives = 4 };
enum StageField { FlashState = 3, FlashCounter = 4 };
enum FlashStateValue { FlashIdle = 0, FlashBurst = 1, FlashStun = 2 };
enum StateValue {
    Vesk = 0,
    Mirel = 1,
    Fused = 2,
    Fusing = 3,
    Absorbed = 5,
    FaintedVesk = 6,
    FaintedMirel = 7,
    Reviving = 8
};

// The integers of the bracketed list that starts at `at`, lists inside it
// flattened.
std::vector<int> numbersOf(const std::string& line, size_t at) {
    std::vector<int> numbers;
    int depth = 0;
    for (; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '[') ++depth;
        if (c == ']' && --depth == 0) break;
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t used = 0;
            numbers.push_back(std::stoi(line.substr(at), &used));
            at += used - 1;
        }
    }
    return numbers;
}

std::vector<int> field(const std::string& line, const std::string& name) {
    const size_t at = line.find("\"" + name + "\":");
    return at == std::string::npos ? std::vector<int>{} : numbersOf(line, at + name.size() + 3);
}

std::vector<std::vector<int>> rows(const std::vector<int>& numbers, size_t width) {
    std::vector<std::vector<int>> split;
    for (size_t i = 0; i + width <= numbers.size(); i += width)
        split.emplace_back(numbers.begin() + static_cast<long>(i),
                           numbers.begin() + static_cast<long>(i + width));
    return split;
}

// The frame's line read back; a frame of zeros (and a failure) when the tool
// printed no such line or one of another shape.
Frame frameAt(const std::vector<std::string>& lines, int frame) {
    const std::string start = "{\"f\":" + std::to_string(frame) + ",";
    for (const std::string& line : lines) {
        if (line.rfind(start, 0) != 0) continue;
        Frame read;
        read.result = std::stoi(line.substr(line.find("\"res\":") + 6));
        read.player = field(line, "player");
        read.panel = field(line, "panel");
        read.stage = field(line, "stage");
        read.creatures = rows(field(line, "c"), 9);
        read.pickups = rows(field(line, "p"), 3);
        if (read.player.size() == 6 && read.panel.size() == 7 && read.stage.size() == 7 &&
            read.creatures.size() == 3 && read.pickups.size() == 1) {
            return read;
        }
    }
    ADD_FAILURE() << "no line of the stage's shape for frame " << frame;
    return Frame{-1,
                 std::vector<int>(6),
                 std::vector<int>(7),
                 std::vector<int>(7),
                 std::vector<std::vector<int>>(3, std::vector<int>(9)),
                 std::vector<std::vector<int>>(1, std::vector<int>(3))};
}

int frameOf(const std::string& line) {
    return line.rfind("{\"f\":", 0) == 0 ? std::stoi(line.substr(5)) : 0;
}

// Each moment asserts what its comment argues; the tool's byte-exact
// format is the trace tool's own test's.
TEST(CreatureReplay, CatchFusionFlashSplitWakeUpAndMiss) {
    test_support::TempDir folder;
    ASSERT_TRUE(test_support::writeText("game/data/stage01.txt", grid(tileOf)));
    ASSERT_TRUE(test_support::writeText("game/data/estage01.txt", grid(creatureOf)));
    ASSERT_TRUE(test_support::writeText("moves.txt", moves()));

    const std::vector<std::string> lines =
        runTrace({"--root", "game", "--frames", "508", "--input", "moves.txt"});
    ASSERT_EQ(lines.size(), 510u);
    // Slots: 0 the first vesk, 1 the second vesk, 2 the mirel; pickup 0.
    constexpr int FirstVesk = 0;
    constexpr int SecondVesk = 1;
    constexpr int MirelSlot = 2;

    // The first vesk comes out at its home under the player and is caught at once.
    Frame at = frameAt(lines, 181);
    EXPECT_EQ(at.result, 1);
    EXPECT_EQ(at.creatures[FirstVesk][State], Reviving);
    EXPECT_EQ((std::vector<int>{at.player[PlayerX], at.player[PlayerY]}),
              (std::vector<int>{32, 0}));
    EXPECT_EQ(at.creatures[FirstVesk][X], 32);
    EXPECT_EQ(at.creatures[FirstVesk][Y], 0);

    // The other vesk walks down into the mirel: they fuse, the mirel on the vesk's spot.
    at = frameAt(lines, 183);
    EXPECT_EQ(at.creatures[SecondVesk][State], Absorbed);
    EXPECT_EQ(at.creatures[MirelSlot][State], Fusing);
    EXPECT_EQ(at.creatures[MirelSlot][X], at.creatures[SecondVesk][X]);
    EXPECT_EQ(at.creatures[MirelSlot][Y], at.creatures[SecondVesk][Y]);

    // 31 life cycles later the pair is a fused hunter heading up.
    at = frameAt(lines, 213);
    EXPECT_EQ(at.creatures[MirelSlot][State], Fused);
    EXPECT_EQ(at.creatures[MirelSlot][Vy], -4);

    // The player reaches the pickup: the burst starts and its first overlay is drawn.
    at = frameAt(lines, 226);
    EXPECT_EQ(at.pickups[0][2], 0);
    EXPECT_EQ(at.stage[FlashState], FlashBurst);
    EXPECT_EQ(at.stage[FlashCounter], 128 + 16);

    // The eighth overlay frame hands over to the stun.
    at = frameAt(lines, 233);
    EXPECT_EQ(at.stage[FlashState], FlashStun);
    EXPECT_EQ(at.stage[FlashCounter], 0);

    // The stun's first frame: the hunter faints and lets its vesk out 32 pixels behind it.
    at = frameAt(lines, 234);
    EXPECT_EQ(at.creatures[MirelSlot][State], FaintedMirel);
    EXPECT_EQ(at.creatures[SecondVesk][State], FaintedVesk);
    EXPECT_EQ(at.creatures[SecondVesk][X], at.creatures[MirelSlot][X]);
    EXPECT_EQ(at.creatures[SecondVesk][Y], at.creatures[MirelSlot][Y] - 32);

    // The 180th stun frame: everything still fainted where it was.
    const Frame stunned = frameAt(lines, 413);
    EXPECT_EQ(stunned.stage[FlashCounter], 180);
    EXPECT_EQ(stunned.creatures[FirstVesk][State], FaintedVesk);
    EXPECT_EQ(stunned.creatures[SecondVesk][State], FaintedVesk);
    EXPECT_EQ(stunned.creatures[MirelSlot][State], FaintedMirel);
    EXPECT_EQ(stunned.creatures[SecondVesk][Y], at.creatures[SecondVesk][Y]);
    EXPECT_EQ(stunned.creatures[MirelSlot][Y], at.creatures[MirelSlot][Y]);

    // The 181st wakes everyone with one step left: into the corridor's walls.
    at = frameAt(lines, 414);
    EXPECT_EQ(at.stage[FlashState], FlashIdle);
    for (const int slot : {FirstVesk, SecondVesk, MirelSlot}) {
        EXPECT_EQ(at.creatures[slot][State], slot == MirelSlot ? Mirel : Vesk) << slot;
        EXPECT_EQ(at.creatures[slot][Vx], -at.creatures[slot][Speed]) << slot;
        EXPECT_EQ(at.creatures[slot][X], stunned.creatures[slot][X] - at.creatures[slot][Speed])
            << slot;
    }

    // The woken pair meets again and fuses.
    at = frameAt(lines, 418);
    EXPECT_EQ(at.creatures[SecondVesk][State], Absorbed);
    EXPECT_EQ(at.creatures[MirelSlot][State], Fusing);

    // The first vesk, out again, walks down the player's column and is caught.
    at = frameAt(lines, 442);
    EXPECT_EQ(at.result, 1);
    EXPECT_EQ(at.panel[Score], 200);
    EXPECT_EQ(at.creatures[FirstVesk][State], Reviving);

    // The new hunter is ready.
    EXPECT_EQ(frameAt(lines, 448).creatures[MirelSlot][State], Fused);

    // In the player's row it turns toward the player.
    at = frameAt(lines, 463);
    EXPECT_EQ(at.creatures[MirelSlot][Y], at.player[PlayerY]);
    EXPECT_EQ(at.creatures[MirelSlot][Vx], -4);

    // It reaches the player: a miss.
    at = frameAt(lines, 507);
    EXPECT_EQ(at.result, 3);
    EXPECT_LT(std::abs(at.creatures[MirelSlot][X] - at.player[PlayerX]), 16);
    EXPECT_EQ(at.creatures[MirelSlot][Y], at.player[PlayerY]);

    // The retry: the player at the start, the hunter a mirel at its home
    // again, its vesk waiting at its own, the pickup back, a life fewer.
    at = frameAt(lines, 508);
    EXPECT_EQ((std::vector<int>{at.player[PlayerX], at.player[PlayerY]}), (std::vector<int>{0, 0}));
    EXPECT_EQ(at.creatures[MirelSlot][State], Mirel);
    EXPECT_EQ(at.creatures[MirelSlot][X], at.creatures[MirelSlot][HomeX]);
    EXPECT_EQ(at.creatures[SecondVesk][State], Reviving);
    EXPECT_EQ(at.creatures[SecondVesk][X], at.creatures[SecondVesk][HomeX]);
    EXPECT_EQ(at.creatures[SecondVesk][Y], at.creatures[SecondVesk][HomeY]);
    EXPECT_EQ(at.pickups[0][2], 1);
    EXPECT_EQ(at.panel[Lives], 3);

    // Nothing else touched the player, and the miss ends Play after frame 507.
    std::vector<int> contacts;
    for (const std::string& line : lines) {
        if (line.find("\"res\":0,") == std::string::npos && frameOf(line) != 0)
            contacts.push_back(frameOf(line));
    }
    EXPECT_EQ(contacts, (std::vector<int>{181, 442, 507}));
    EXPECT_EQ(lines[507], R"({"event":"miss","f":507})");
    EXPECT_EQ(lines[509], R"({"event":"end","f":508})");
}

}  // namespace
