// How the autoplayer plays: it looks at the game as the last frame showed it
// (the maze, the player, the creatures and the pickups) and chooses the pad
// bits for the next Play frame. It never changes the game.
#pragma once

#include "game/creatures/creatures.h"
#include "game/map/stage_map.h"
#include "game/player.h"

namespace autoplay {

// The direction bits (platform::Pad*) for the next Play frame.
int choosePad(const Player& player, const Creatures& creatures, const StageMap& map);

}  // namespace autoplay
