#include "game/phases/pack_chooser.h"

#include <cstdio>

#include "game/pack/pack_offer.h"
#include "platform/platform.h"

namespace {

constexpr int ChoosingPad = platform::PadLeft | platform::PadRight;

}  // namespace

PackChooser startPackChooser(GameRun& run) {
    if (packOffer().count > 1) raiseOfferedHighScore(run.carriedHighScore);
    // A Left or Right held on entry chooses nothing until it is let go.
    return PackChooser{ChoosingPad};
}

void choosePackBy(PackChooser& chooser, int pad, GameRun& run) {
    const int pressed = pad & ~chooser.heldPad & ChoosingPad;
    chooser.heldPad = pad;
    const PackOffer& offer = packOffer();
    if (offer.count < 2 || pressed == 0 || pressed == ChoosingPad) return;
    const int step = pressed == platform::PadLeft ? offer.count - 1 : 1;
    std::string refusal;
    if (!choosePack((offer.chosen + step) % offer.count, refusal)) {
        std::fprintf(stderr, "Vesk Mirel: the pack cannot be played:\n%s", refusal.c_str());
        std::fflush(stderr);
    }
    run.carriedHighScore = offer.packs[offer.chosen].highScore;
    run.panel.highScore = run.carriedHighScore;
}
