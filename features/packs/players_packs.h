// The packs of the player's data folder (packs/), as the programs offer
// them on the Title at start: each pack that cannot be offered is said on
// stderr, one line each.
#pragma once

#include <cstdint>
#include <string>

#include "features/scores/kept_high_score.h"

// Offers the player's packs (features/packs/pack_offer.h) and returns the lines
// said of those not offered ("packs/NAME is not offered: ...\n" each).
std::string offerPlayersPacks(const KeptHighScore& kept);
// The high score a run starts with: the chosen pack's, or the kept one.
int32_t chosenHighScore(const KeptHighScore& kept);
// Chooses the offered pack whose folder is `folder`. False when none is, or
// when that pack has gone bad since (`why` then says so).
bool chooseOfferedFolder(const std::string& folder, std::string& why);
// Chooses the offered pack in packs/`name`. False when it is not offered:
// `why` is then its line of `refusals` (the stage checker's first fault).
bool chooseOfferedPack(const std::string& name, const std::string& refusals, std::string& why);
