// Everything the headless backend remembers between calls; reset() puts it
// back to these first values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace headless::internal {

constexpr int KeyCount = 256;

struct State {
    int64_t clockMs = 0;
    int64_t mixedFrames = 0;  // mixer frames advanced since clock 0
    int flipCost = 0;
    int flips = 0;
    int padBits = 0;
    int (*padSource)(void* context) = nullptr;
    void* padContext = nullptr;
    bool keys[KeyCount] = {};
    platform::MouseState mouse{-1, -1, 0};
    bool windowClosed = false;
    std::string pressedKey;
    std::string pressedPadButton;
    std::string boundKeys[6][2];
    std::string boundPadButtons[2];
    int windowScale = 1;
    bool fullScreen = false;
    void (*flipHook)(void* context) = nullptr;
    void* flipContext = nullptr;
    bool startFails = false;
    std::vector<SoundEvent> soundLog;
};

State& state();

// Moves the virtual clock on by ms and the sounds with it.
void advanceClock(int64_t ms);

}  // namespace headless::internal
