#include <algorithm>
#include <cmath>

#include "platform/platform.h"

// 5000 x log10(volume / 255) hundredths of a decibel, truncated toward zero,
// never below -10000 (silence); volume is brought into 0..255.
int platform::volumeToAttenuation(int volume) {
    constexpr int Silence = -10000;
    volume = std::clamp(volume, 0, 255);
    if (volume == 0) return Silence;
    const double attenuation = 5000.0 * std::log10(volume / 255.0);
    return std::max(Silence, static_cast<int>(attenuation));
}
