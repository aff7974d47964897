#include "tools/autoplay/soak.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "tools/autoplay/headless_play.h"

namespace autoplay {

MemoryUse memoryUse() {
    MemoryUse use{0, 0};
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return use;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) use.peakKb = std::strtol(line + 6, nullptr, 10);
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            use.currentKb = std::strtol(line + 6, nullptr, 10);
    }
    std::fclose(status);
    return use;
}

int playGames(std::FILE* out, long games, uint32_t slipSeed, const RunExtras& extras) {
    int unfinished = 0;
    for (long game = 1; game <= games; ++game) {
        const long turn = (game - 1) % 3;
        const uint32_t seed = turn != 2       ? 0
                              : slipSeed != 0 ? slipSeed
                                              : static_cast<uint32_t>(game);
        const RunReport report = playHeadless(RunLength::WholeGame, 1, "", seed, turn == 0, extras);
        unfinished += report.backAtTitle ? 0 : 1;
        // The allocator gives back the free memory it keeps for later, so
        // that the RSS is what the process still holds, not what the last
        // game's frees happened to leave mapped.
        malloc_trim(0);
        const MemoryUse use = memoryUse();
        std::fprintf(out, "game %ld: %s  peak RSS %ld kB  RSS %ld kB\n", game,
                     report.reachedEnding ? "won" : "lost", use.peakKb, use.currentKb);
        std::fflush(out);
    }
    return unfinished;
}

}  // namespace autoplay
