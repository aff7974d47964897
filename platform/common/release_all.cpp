/*
 * Releases the images and sounds, then takes any hold off the mixer.
 */
#include "platform/common/image_store.h"
#include "platform/common/sound_store.h"
#include "platform/core.h"

void platform::core::releaseAll() {
    common::releaseImages();
    common::releaseSounds();
    holdMixer(false);
}
