// The rules number under which this board ranks games: the game's own
// (ReplayRules), raised in the test build that shows what `reverify` does
// after a change of rules.
#pragma once

int boardRules();
