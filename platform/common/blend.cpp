/*
 * Keeps the one blend state that drawing reads, starting as plain.
 */
#include "platform/common/blend.h"

#include <algorithm>

#include "platform/platform.h"

namespace {
platform::common::Blend blend = {false, 255};
}

// Any mode other than BlendAdd draws plainly.
void platform::setBlend(int mode, int strength) {
    // Clamped before narrowing to a byte: 300 becomes 255 where a bare cast would give 44.
    blend = {mode == BlendAdd, static_cast<uint8_t>(std::clamp(strength, 0, 255))};
}

platform::common::Blend platform::common::currentBlend() { return blend; }

void platform::currentBlend(int& mode, int& strength) {
    mode = blend.additive ? BlendAdd : BlendNone;
    strength = blend.strength;
}

void platform::common::resetBlend() { blend = {false, 255}; }
