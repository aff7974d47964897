#include "platform/common/blend.h"

#include <algorithm>

#include "platform/platform.h"

namespace {
platform::common::Blend blend = {false, 255};
}

// Any mode other than BlendAdd draws plainly.
void platform::setBlend(int mode, int strength) {
    blend = {mode == BlendAdd, std::clamp(strength, 0, 255)};
}

platform::common::Blend platform::common::currentBlend() { return blend; }

void platform::common::resetBlend() { blend = {false, 255}; }

platform::common::AddTables platform::common::addTablesFor(int strength) {
    AddTables tables{};
    for (int value = 0; value < 64; ++value) {
        if (value < 32) {
            tables.red[value] = static_cast<uint8_t>(value * strength / 255);
            tables.blue[value] = static_cast<uint8_t>(value * strength / 255);
        }
        tables.green[value] = static_cast<uint8_t>(value * strength / 255);
    }
    return tables;
}
