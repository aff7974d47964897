/*
 * Lets Left and Right step through the offered packs, copying the chosen pack's high score into
 * the run and its panel. With fewer than two packs on offer the lettering is not loaded, no press
 * acts and no line is drawn. The chooser carries the last pad bits from call to call, so
 * startPackChooser has to come before choosePackBy.
 */
#include "game/phases/pack_chooser.h"

#include <cstdio>
#include <string>

#include "game/pack/pack_offer.h"
#include "platform/platform.h"

namespace {

constexpr int ChoosingPad = platform::PadLeft | platform::PadRight;

}  // namespace

PackChooser startPackChooser(GameRun& run) {
    // A Left or Right held on entry chooses nothing until it is let go.
    PackChooser chooser{ChoosingPad, {}};
    if (packOffer().count > 1) {
        raiseOfferedHighScore(run.carriedHighScore);
        chooser.lettering.load();
    }
    return chooser;
}

bool choosePackBy(PackChooser& chooser, int pad, GameRun& run) {
    const int pressed = pad & ~chooser.heldPad & ChoosingPad;
    chooser.heldPad = pad;
    const PackOffer& offer = packOffer();
    if (offer.count < 2 || pressed == 0 || pressed == ChoosingPad) return false;
    const int before = offer.chosen;
    // Left adds count - 1 rather than subtracting 1, so the remainder is never negative: with 3
    // packs, from 0 it gives (0 + 2) % 3 = 2.
    const int step = pressed == platform::PadLeft ? offer.count - 1 : 1;
    std::string refusal;
    if (!choosePack((offer.chosen + step) % offer.count, refusal)) {
        std::fprintf(stderr, "Vesk Mirel: the pack cannot be played:\n%s", refusal.c_str());
        std::fflush(stderr);
    }
    run.carriedHighScore = offer.packs[offer.chosen].highScore;
    run.panel.highScore = run.carriedHighScore;
    if (offer.chosen == before) return false;
    chooser.lettering.load();
    return true;
}

void drawPackLine(const PackChooser& chooser) {
    const PackOffer& offer = packOffer();
    if (offer.count < 2) return;
    const std::string line = std::string("< ") + offer.packs[offer.chosen].name + " >";
    chooser.lettering.drawCentred(PackLineCentre, PackLineY, line.c_str(), Ink::White);
}
