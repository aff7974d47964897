/*
 * Measures the title's tune without an audio device, by starting it on the headless platform and
 * pulling samples straight from the mixer. The stretch before `fromMs` is skipped, then the next
 * `ms` are rendered and reduced to one level.
 */
#include "tests/web/tune_level.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/data_files.h"
#include "platform/core.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace web_test {
namespace {

// Multiplied in 64 bits: at a rate of 44100, for example, 50000 ms makes 2205000000 before the
// division, too large for an int.
int framesIn(int ms) { return static_cast<int>(int64_t{platform::core::MixRate} * ms / 1000); }

// The root mean square of the mixer's next `ms`, its two channels averaged.
double mixedLevel(int ms) {
    std::vector<int16_t> frames(static_cast<size_t>(framesIn(ms)) * 2);
    platform::core::mixerRender(frames.data(), framesIn(ms));
    double sum = 0;
    for (size_t i = 0; i + 1 < frames.size(); i += 2) {
        // The channels are averaged before squaring, so opposite signals cancel. Samples 16384 and
        // 0 give 0.25.
        const double mono = (frames[i] + frames[i + 1]) / 2.0 / 32768.0;
        sum += mono * mono;
    }
    return frames.empty() ? 0 : std::sqrt(sum / static_cast<double>(frames.size() / 2));
}

}  // namespace

double titleTuneLevel(const std::string& dataFolder, int fromMs, int ms) {
    std::filesystem::create_directory_symlink(dataFolder, "data");
    headless::reset();
    const int tune = platform::loadSound(data_files::TitleMusic.name, 1);
    double level = -1;
    if (tune >= 0) {
        platform::setSoundVolume(255, tune);
        platform::playSound(tune, platform::PlayLoop, 1);
        platform::core::mixerAdvance(framesIn(fromMs));
        level = mixedLevel(ms);
    }
    headless::reset();
    std::filesystem::remove("data");
    return level;
}

// 255 gives 1, 128 about 0.18 and 0 gives 0.
double volumeFactor(int volume) { return std::pow(volume / 255.0, 2.5); }

}  // namespace web_test
