// The replay reader: any bytes as a replay file. What it accepts must write
// back to a text it reads again to the same replay.
#include <cstdlib>
#include <string>

#include "features/replay/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Replay replay;
    ReplayError error;
    if (!readReplay(text, replay, error)) {
        if (error.message.empty()) std::abort();
        return 0;
    }
    const std::string written = replayText(replay);
    Replay again;
    if (!readReplay(written, again, error) || replayText(again) != written ||
        again.pads != replay.pads ||
        static_cast<long>(replay.pads.size()) >
            (replay.pack.empty() ? MaxReplayFrames : MaxPackReplayFrames))
        std::abort();
    return 0;
}
