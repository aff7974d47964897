// How loud the title's tune is, worked out from the data, to hold the
// browser's measured level against.
#pragma once

#include <string>

namespace web_test {

// The root mean square (samples from -1 to 1) of the title's tune from
// `fromMs` for `ms` after it starts, decoded and mixed by the game's mixer
// at full volume (no attenuation), and taken down to one channel as a
// browser's analyser does. Run from a working folder where "data" may be
// made; -1 when the tune does not load.
double titleTuneLevel(const std::string& dataFolder, int fromMs, int ms);

// The factor by which a sound set to `volume` (0..255) is heard:
// platform::setSoundVolume's 5000 * log10(volume / 255) hundredths of a
// decibel, which is (volume / 255) to the power 2.5.
double volumeFactor(int volume);

}  // namespace web_test
