// The Ogg decoder as the streamed player drives it, on the input with its
// page checksums put right: open, measure, decode a few windows, seek into
// the middle, back to the start and past the end, close. Decoding is asked
// only of a stream that measured well, as the player does.
#include <cstdlib>
#include <vector>

#include "fuzz/checksums.h"
#include "platform/common/ogg_stream.h"

namespace {

constexpr int WindowFrames = 1024;

// A few windows from where the decoder stands; none may hold more frames
// than asked.
void decodeSome(platform::common::OggDecoder* decoder, int16_t* window, int windows) {
    for (int i = 0; i < windows; ++i) {
        const int got = platform::common::decodeOggFrames(decoder, window, WindowFrames);
        if (got > WindowFrames) std::abort();
        if (got <= 0) return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::common;
    std::vector<uint8_t> bytes(data, data + size);
    fuzz::fixOggChecksums(bytes.data(), bytes.size());

    SoundFormat format;
    const bool readable = readOggFormat(bytes.data(), bytes.size(), format);

    OggDecoder* decoder = openOggDecoder(bytes.data(), bytes.size());
    SoundFormat measured;
    if (measureOgg(decoder, measured)) {
        if (!readable || measured.rate != format.rate || measured.channels != format.channels ||
            measured.frames != format.frames)
            std::abort();
        std::vector<int16_t> window(static_cast<size_t>(WindowFrames) *
                                    static_cast<size_t>(measured.channels));
        decodeSome(decoder, window.data(), 4);
        for (const int64_t frame : {measured.frames / 2, int64_t{0}, measured.frames + 1}) {
            if (seekOggDecoder(decoder, frame)) decodeSome(decoder, window.data(), 2);
        }
    }
    closeOggDecoder(decoder);
    return 0;
}
