// The whole game from the outside, through the replay tool: one stage built
// so that a catch, a fusion, a flash with its split and wake-up, a second
// fusion and a miss happen at frames worked out by hand, checked against
// the tool's frame lines at those moments.
#include <gtest/gtest.h>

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

std::string frameLine(const std::vector<std::string>& lines, int frame) {
    const std::string start = "{\"f\":" + std::to_string(frame) + ",";
    for (const std::string& line : lines) {
        if (line.rfind(start, 0) == 0) return line;
    }
    return "no line for frame " + std::to_string(frame);
}

int frameOf(const std::string& line) {
    return line.rfind("{\"f\":", 0) == 0 ? std::stoi(line.substr(5)) : 0;
}

TEST(CreatureReplay, CatchFusionFlashSplitWakeUpAndMiss) {
    test_support::TempDir folder;
    ASSERT_TRUE(test_support::writeText("game/data/stage01.txt", grid(tileOf)));
    ASSERT_TRUE(test_support::writeText("game/data/estage01.txt", grid(creatureOf)));
    ASSERT_TRUE(test_support::writeText("moves.txt", moves()));

    const std::vector<std::string> lines =
        runTrace({"--root", "game", "--frames", "508", "--input", "moves.txt"});
    ASSERT_EQ(lines.size(), 510u);

    // Slots: 0 the first vesk, 1 the second vesk, 2 the mirel; pickup 0.
    // Creature arrays: state, x, y, vx, vy, speed, timer, home x, home y.
    const std::vector<std::string> expected = {
        // The first vesk comes out at its home under the player and is caught at once.
        R"({"f":181,"in":0,"res":1,"player":[32,0,0,0,1,4],"panel":[100,100,1,98,4,59,13])"
        R"(,"stage":[12,14,13,0,0,6,1])"
        R"(,"c":[[8,32,0,0,0,4,0,32,0],[0,224,32,-4,0,4,181,224,32],[1,224,54,0,-2,2,0,224,160]])"
        R"(,"p":[[32,64,1]]})",
        // The other vesk walks down into the mirel: they fuse, the mirel on the vesk's spot.
        R"({"f":183,"in":0,"res":0,"player":[32,0,0,0,1,4],"panel":[100,100,1,97,4,0,13])"
        R"(,"stage":[12,14,13,0,0,1,0])"
        R"(,"c":[[8,32,0,0,0,4,2,32,0],[5,224,40,0,4,4,181,224,32],[3,224,40,0,-2,2,1,224,160]])"
        R"(,"p":[[32,64,1]]})",
        // 31 life cycles later the pair is a fused hunter heading up.
        R"({"f":213,"in":0,"res":0,"player":[32,0,0,0,1,4],"panel":[100,100,1,97,4,30,13])"
        R"(,"stage":[12,14,13,0,0,3,0])"
        R"(,"c":[[8,32,0,0,0,4,32,32,0],[5,224,40,0,0,4,181,224,32],[2,224,40,0,-4,4,0,224,160]])"
        R"(,"p":[[32,64,1]]})",
        // The player reaches the pickup: the burst starts and its first overlay is drawn.
        R"({"f":226,"in":0,"res":0,"player":[32,52,0,4,0,3],"panel":[100,100,1,97,4,43,13])"
        R"(,"stage":[12,14,13,1,144,2,2])"
        R"(,"c":[[8,32,0,0,0,4,45,32,0],[5,224,40,0,0,4,181,224,32],[2,224,76,0,4,4,0,224,160]])"
        R"(,"p":[[32,64,0]]})",
        // The eighth overlay frame hands over to the stun.
        R"({"f":233,"in":0,"res":0,"player":[32,64,0,0,1,2],"panel":[100,100,1,97,4,50,13])"
        R"(,"stage":[12,14,13,2,0,2,2])"
        R"(,"c":[[8,32,0,0,0,4,52,32,0],[5,224,40,0,0,4,181,224,32],[2,224,76,0,4,4,0,224,160]])"
        R"(,"p":[[32,64,0]]})",
        // The stun's first frame: the hunter faints and lets its vesk out 32 pixels behind it.
        R"({"f":234,"in":0,"res":0,"player":[32,64,0,0,1,2],"panel":[100,100,1,97,4,51,13])"
        R"(,"stage":[12,14,13,2,1,3,2])"
        R"(,"c":[[8,32,0,0,0,4,53,32,0],[6,224,44,0,0,4,181,224,32],[7,224,76,0,4,2,0,224,160]])"
        R"(,"p":[[32,64,0]]})",
        // The 180th stun frame: everything still fainted where it was.
        R"({"f":413,"in":0,"res":0,"player":[32,64,0,0,1,2],"panel":[100,100,1,94,4,47,12])"
        R"(,"stage":[12,14,12,2,180,0,7])"
        R"(,"c":[[6,32,0,0,0,4,181,32,0],[6,224,44,0,0,4,181,224,32],[7,224,76,0,0,2,0,224,160]])"
        R"(,"p":[[32,64,0]]})",
        // The 181st wakes everyone with one step left: into the corridor's walls.
        R"({"f":414,"in":0,"res":0,"player":[32,64,0,0,1,2],"panel":[100,100,1,94,4,48,12])"
        R"(,"stage":[12,14,12,0,0,1,6])"
        R"(,"c":[[0,28,0,-4,0,4,181,32,0],[0,220,44,-4,0,4,181,224,32],[1,222,76,-2,0,2,0,224,160]])"
        R"(,"p":[[32,64,0]]})",
        // The woken pair meets again and fuses.
        R"({"f":418,"in":0,"res":0,"player":[32,64,0,0,1,2],"panel":[100,100,1,94,4,52,12])"
        R"(,"stage":[12,14,12,0,0,5,1])"
        R"(,"c":[[0,12,0,-4,0,4,181,32,0],[5,224,56,0,4,4,181,224,32],[3,224,56,0,-2,2,1,224,160]])"
        R"(,"p":[[32,64,0]]})",
        // The first vesk, out again, walks down the player's column and is caught.
        R"({"f":442,"in":0,"res":1,"player":[32,64,0,0,1,2],"panel":[200,200,1,93,4,15,12])"
        R"(,"stage":[11,13,12,0,0,1,2])"
        R"(,"c":[[8,32,0,0,0,4,0,32,0],[5,224,56,0,0,4,181,224,32],[3,224,56,0,0,2,25,224,160]])"
        R"(,"p":[[32,64,0]]})",
        // The new hunter is ready.
        R"({"f":448,"in":0,"res":0,"player":[32,64,0,0,1,2],"panel":[200,200,1,93,4,21,12])"
        R"(,"stage":[11,13,12,0,0,0,0])"
        R"(,"c":[[8,32,0,0,0,4,6,32,0],[5,224,56,0,0,4,181,224,32],[2,224,56,0,-4,4,0,224,160]])"
        R"(,"p":[[32,64,0]]})",
        // In the player's row it turns toward the player.
        R"({"f":463,"in":0,"res":0,"player":[32,64,0,0,1,2],"panel":[200,200,1,93,4,36,12])"
        R"(,"stage":[11,13,12,0,0,1,6])"
        R"(,"c":[[8,32,0,0,0,4,21,32,0],[5,224,56,0,0,4,181,224,32],[2,220,64,-4,0,4,0,224,160]])"
        R"(,"p":[[32,64,0]]})",
        // It reaches the player: a miss.
        R"({"f":507,"in":0,"res":3,"player":[32,64,0,0,1,2],"panel":[200,200,1,92,4,19,12])"
        R"(,"stage":[11,13,12,0,0,3,6])"
        R"(,"c":[[8,32,0,0,0,4,65,32,0],[5,224,56,0,0,4,181,224,32],[2,44,64,-4,0,4,0,224,160]])"
        R"(,"p":[[32,64,0]]})",
        // The retry: the player at the start, the hunter a mirel at its home
        // again, its vesk waiting at its own, the pickup back, a life fewer.
        R"({"f":508,"in":0,"res":0,"player":[0,0,0,0,1,2],"panel":[200,200,1,100,3,20,13])"
        R"(,"stage":[11,13,13,0,0,1,0])"
        R"(,"c":[[8,32,0,0,0,4,1,32,0],[8,224,32,0,0,4,1,224,32],[1,224,158,0,-2,2,0,224,160]])"
        R"(,"p":[[32,64,1]]})",
    };
    for (const std::string& want : expected) {
        EXPECT_EQ(frameLine(lines, frameOf(want)), want);
    }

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
