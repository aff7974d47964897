// The Title's pack line: with more than one pack offered (features/packs/
// pack_offer.h), "< NAME >" under the picture, and Left and Right (each
// press) choose the pack played and show its high score.
#pragma once

#include "game/flow/phases.h"
#include "game/lettering.h"

constexpr int PackLineY = 392;
constexpr int PackLineCentre = 320;  // the middle of the 640-wide screen
// Under it, a pack of packs/ left out: "NOT OFFERED: PACKS/NAME" (and how
// many more), then its reason on a line or two.
constexpr int PackRefusalY = PackLineY + 16;
constexpr int PackRefusalStep = 12;

struct PackChooser {
    int heldPad;          // the pad bits of the frame before
    Lettering lettering;  // loaded only when there is a choice
};

// At the Title's start: the run's high score is kept as the chosen pack's.
PackChooser startPackChooser(GameRun& run);
// A Title frame's pad: a new Left or Right chooses the pack before or after
// (round), with its high score. True when other stages are played now (the
// pack's own pictures and sounds with them; the lettering is loaded again).
bool choosePackBy(PackChooser& chooser, int pad, GameRun& run);
// "< NAME >" centred at PackLineY, over the Title's picture; nothing with
// one pack. Then the first pack left out and why; nothing when none was.
void drawPackLine(const PackChooser& chooser);
