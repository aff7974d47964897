#include "platform/common/flip_overlay.h"

#include "platform/common/blend.h"
#include "platform/platform.h"

namespace {

void (*overlay)(void* context) = nullptr;
void* overlayContext = nullptr;

}  // namespace

void platform::setFlipOverlay(void (*draw)(void* context), void* context) {
    overlay = draw;
    overlayContext = context;
}

// The overlay draws plainly, and the game's blend mode comes back after it:
// the game relies on an additive blend lasting from one frame to the next.
void platform::common::drawFlipOverlay() {
    if (overlay == nullptr) return;
    const Blend blend = currentBlend();
    platform::setBlend(BlendNone, 0);
    overlay(overlayContext);
    platform::setBlend(blend.additive ? BlendAdd : BlendNone, blend.strength);
}
