// Plain drawing for a menu or a screen drawn over a paused game, whose blend
// mode (additive after a burst frame) is put back when it closes.
#pragma once

#include "platform/platform.h"

class PlainDrawing {
public:
    PlainDrawing() {
        platform::currentBlend(mode, strength);
        platform::setBlend(platform::BlendNone, 0);
    }
    ~PlainDrawing() { platform::setBlend(mode, strength); }
    PlainDrawing(const PlainDrawing&) = delete;
    PlainDrawing& operator=(const PlainDrawing&) = delete;

private:
    int mode = platform::BlendNone;
    int strength = 0;
};
