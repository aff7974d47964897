/*
 * Hands each part of the reset to the code that owns that state.
 */
#include "platform/common/drawing_state.h"

#include "platform/common/blend.h"
#include "platform/common/image_load.h"
#include "platform/platform.h"

void platform::common::resetDrawingState() {
    clearScreen();
    resetBlend();
    resetColourKey();
}
