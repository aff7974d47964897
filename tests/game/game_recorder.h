// Runs the whole game on the headless platform through GameHooks and keeps
// what a test wants to look at afterwards: every Play frame's state, every
// event (the beginning of a Stage clear, a Miss, the Ending or the End of
// game), and a few telling pixels of every flipped picture.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/flow/game_flow.h"

namespace game_test {

struct PlayRecord {
    int frame;  // counted from 1 over the run
    int pad;
    int result;
    Mover player;
    int animTick;
    int imageFrame;
    int score, highScore, stage, time, lives, tick, toAppear;
    int firstCreatureState;    // -1 without creatures
    uint16_t timeDigit;        // inside the time's last digit (600, 192)
    uint16_t beforeTimeDigit;  // the cell left of it
    uint16_t playerPixel;      // inside the player's sprite
    int64_t clock;
};

struct EventRecord {
    Phase event;     // StageClear, Miss, Ending or EndOfGame
    int playFrames;  // Play frames before it
    int flips;       // flips before it
    int64_t clock;
};

struct FlipRecord {
    int playFrames;  // Play frames before it
    int events;      // events before it
    int64_t clock;
    uint16_t corner;       // (300, 10): title, ending, field or black
    uint16_t banner;       // (188, 240): inside a banner strip
    uint16_t bannerDigit;  // (244, 240): inside the banner's stage digit
    uint16_t boxEdge;      // (177, 225): inside the intro's black box, off the strip
    uint16_t panelStage;   // (604, 148): the stage's digit on the panel
    uint16_t livesEnd;     // (612, 244): where the lives box ends with -1 lives
    uint16_t player;       // (16, 16): the player's home tile
};

class GameRecorder {
public:
    // The pad bits for the n-th read of a Title (from 0) and for Play frame f.
    std::function<int(int titleRead)> titlePad = [](int) { return 0x10; };
    std::function<int(int frame)> playPad = [](int) { return 0; };
    // Asked after every Play frame and event; false ends the run.
    std::function<bool(const GameRecorder&)> carryOn = [](const GameRecorder&) { return true; };
    // Called with every event as it happens (to press Escape, close, ...).
    std::function<void(Phase)> onEvent = [](Phase) {};
    std::function<void(const PlayRecord&)> onPlayFrame = [](const PlayRecord&) {};
    std::function<void(int flips)> onFlip = [](int) {};

    // runGame with these hooks on the headless platform; its result.
    int run();

    // Play frame f (counted from 1).
    const PlayRecord& play(int frame) const { return plays.at(static_cast<size_t>(frame - 1)); }
    // The flips after the event, up to the next Play frame.
    std::vector<FlipRecord> flipsAfter(const EventRecord& event) const;
    // A carryOn that ends the run at the first read of the Title after the
    // End of game (the first Play frame of the next game is not played).
    static bool untilGameOverEnds(const GameRecorder& game);

    std::vector<PlayRecord> plays;
    std::vector<EventRecord> events;
    std::vector<FlipRecord> flips;
    int titleReads = 0;

private:
    Phase phase = Phase::Title;
    int titleReadsThisTitle = 0;

    static int readPad(void* context);
    static void phaseBegins(void* context, Phase phase);
    static void playFrame(void* context, const PlayFrameView& view);
    static bool carryOnHook(void* context);
    static void flip(void* context);
};

}  // namespace game_test
