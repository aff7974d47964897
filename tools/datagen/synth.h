// The chip synthesizer: plays a Score into samples.
#pragma once

#include <vector>

#include "tools/datagen/score.h"

constexpr int SampleRate = 44100;

// The piece as mono samples around 0, not yet brought to its level. A looped
// piece is exactly as long as its notes, and whatever rings past its end
// (releases, echoes) is folded back onto its start, so playing it over and
// over sounds like one endless performance. A piece played once ends when its
// last note has rung out.
std::vector<double> play(const Score& score);
