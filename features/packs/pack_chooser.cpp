/*
 * Lets the player step through the offered packs with Left and Right, and draws the chosen pack's
 * name and any refusal. The list and the chosen index belong to packOffer(); a PackChooser keeps
 * only the pad as last seen and its lettering. startPackChooser comes first, choosePackBy then
 * takes each pad reading, and drawPackLine shows the result. With fewer than two packs there is no
 * choice to make, but a refusal is still drawn.
 */
#include "features/packs/pack_chooser.h"

#include <cstdio>
#include <string>

#include "features/packs/pack_offer.h"
#include "platform/platform.h"

namespace {

constexpr int ChoosingPad = platform::PadLeft | platform::PadRight;
// Letters on a line of the reason, clear of the screen's edges.
constexpr size_t ReasonLetters = 76;

// The reason in lines of at most ReasonLetters, broken at spaces; the
// second line ends in "..." when more is left.
void drawReason(const Lettering& lettering, const std::string& reason) {
    std::string first = reason;
    std::string second;
    if (first.size() > ReasonLetters) {
        // The search starts at index 76, one past a full line, so a space right after 76 letters
        // lets the first line keep them all.
        const size_t space = first.rfind(' ', ReasonLetters);
        const size_t cut = space == std::string::npos ? ReasonLetters : space;
        // A space at the cut is dropped from both lines; a word too long for the line is split at
        // 76 with no letter lost.
        second = first.substr(cut + (space == std::string::npos ? 0 : 1));
        first.resize(cut);
    }
    if (second.size() > ReasonLetters) second = second.substr(0, ReasonLetters - 3) + "...";
    const int y = PackRefusalY + PackRefusalStep;
    lettering.drawCentred(PackLineCentre, y, first.c_str(), Ink::Grey);
    if (!second.empty()) {
        lettering.drawCentred(PackLineCentre, y + PackRefusalStep, second.c_str(), Ink::Grey);
    }
}

void drawRefusal(const Lettering& lettering, const PackOffer& offer) {
    if (offer.refusedCount == 0) return;
    std::string line = "not offered: packs/";
    line += offer.firstRefused;
    // Only the first refused pack is named: with 3 refused the line ends in "and 2 more".
    if (offer.refusedCount > 1) line += " and " + std::to_string(offer.refusedCount - 1) + " more";
    lettering.drawCentred(PackLineCentre, PackRefusalY, line.c_str(), Ink::Red);
    drawReason(lettering, offer.firstReason);
}

}  // namespace

PackChooser startPackChooser(GameRun& run) {
    // A Left or Right held on entry chooses nothing until it is let go.
    PackChooser chooser{ChoosingPad, {}};
    const PackOffer& offer = packOffer();
    if (offer.count > 1) raiseOfferedHighScore(run.carriedHighScore);
    if (offer.count > 1 || offer.refusedCount > 0) chooser.lettering.load();
    return chooser;
}

bool choosePackBy(PackChooser& chooser, int pad, GameRun& run) {
    const int pressed = pad & ~chooser.heldPad & ChoosingPad;
    // Stored before the early returns, so a press is used up even when it chooses nothing.
    chooser.heldPad = pad;
    const PackOffer& offer = packOffer();
    // Left and Right pressed in the same frame cancel out.
    if (offer.count < 2 || pressed == 0 || pressed == ChoosingPad) return false;
    const int before = offer.chosen;
    // Left adds count - 1 instead of taking 1 away, so the index cannot go negative: with 3 packs
    // and the first chosen, (0 + 2) % 3 = 2, the last.
    const int step = pressed == platform::PadLeft ? offer.count - 1 : 1;
    std::string refusal;
    if (!choosePack((offer.chosen + step) % offer.count, refusal)) {
        std::fprintf(stderr, "Vesk Mirel: the pack cannot be played:\n%s", refusal.c_str());
        std::fflush(stderr);
    }
    run.carriedHighScore = offer.packs[offer.chosen].highScore;
    run.panel.highScore = run.carriedHighScore;
    // Whether the pack changed is judged by the index, not by what choosePack returned, and the
    // caller hears true only for a real change.
    if (offer.chosen == before) return false;
    chooser.lettering.load();
    return true;
}

void drawPackLine(const PackChooser& chooser) {
    const PackOffer& offer = packOffer();
    if (offer.count > 1) {
        const std::string line = std::string("< ") + offer.packs[offer.chosen].name + " >";
        chooser.lettering.drawCentred(PackLineCentre, PackLineY, line.c_str(), Ink::White);
    }
    drawRefusal(chooser.lettering, offer);
}
