// The WAV decoder: the layout, reading frames where the streamed player
// reads them (the first, around the middle, the last), and the whole file
// decoded. What is decoded must agree with the layout.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/common/wav_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::common;
    WavLayout layout;
    const bool readable = readWavLayout(data, size, layout);
    if (readable) {
        const int64_t frames = layout.format.frames;
        constexpr int64_t Window = 1024;
        std::vector<int16_t> window(static_cast<size_t>(Window) * 2);
        for (const int64_t first :
             {int64_t{0}, frames / 2, std::max<int64_t>(0, frames - Window)}) {
            const int64_t count = std::min(Window, frames - first);
            if (count > 0) readWavFrames(data, layout, first, count, window.data());
        }
    }

    Pcm pcm;
    const bool decoded = decodeWav(data, size, pcm);
    if (decoded != readable) std::abort();
    if (decoded &&
        (pcm.rate != layout.format.rate || pcm.channels != layout.format.channels ||
         pcm.samples.size() != static_cast<size_t>(layout.format.frames * layout.format.channels)))
        std::abort();
    return 0;
}
