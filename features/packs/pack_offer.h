// The stage packs the Title offers: the shipped stages first, then the good
// packs of the player's packs/ folder, by folder name. Left and Right on the
// Title choose among them (game/flow/title.cpp); each keeps its own high
// score. Fixed arrays, no heap.
#pragma once

#include <cstdint>
#include <string>

#include "features/packs/stage_set.h"
#include "features/scores/kept_high_score.h"

// Packs past this many (by folder name) are not offered.
constexpr int MaxOfferedPacks = 32;
// Entries of packs/ past this many are not looked at.
constexpr int MaxPacksFolderEntries = 1000;

struct OfferedPack {
    char folder[MaxStagePathBytes];  // "" for the shipped stages
    char name[MaxPackTextLength + 1];
    uint64_t stages;    // its stage set's hash, which keeps its high score
    int32_t highScore;  // as kept, raised by the games of this run
};

// How much of an entry's name a message shows, and of a left-out pack's
// reason the offer keeps for the Title.
constexpr int MaxShownName = 60;
constexpr int MaxKeptReason = 160;

struct PackOffer {
    int32_t count;   // 1 (the shipped stages alone) to 1 + MaxOfferedPacks
    int32_t chosen;  // the one played
    OfferedPack packs[1 + MaxOfferedPacks];
    // The entries of packs/ left out, for the Title to name the first by
    // name (as a message shows it) with its reason, cut short.
    int32_t refusedCount;
    char firstRefused[MaxShownName + 1];
    char firstReason[MaxKeptReason + 1];
};

const PackOffer& packOffer();
// Offers the shipped stages, then each pack of `packsFolder` that reads and
// whose stages are all sound, with their high scores from `kept`. Every
// entry not offered adds one line to `refusals`: its name and the first
// reason; the offer keeps the first by name and its reason too. The shipped
// stages are chosen.
void offerPacks(const std::string& packsFolder, const KeptHighScore& kept, std::string& refusals);
// Plays the offered pack `index` (read and checked again: it may have
// changed since). When it no longer checks, the shipped stages are chosen
// and `refusal` says why.
bool choosePack(int index, std::string& refusal);
// The chosen pack's high score is now `highScore` when that is higher.
void raiseOfferedHighScore(int32_t highScore);
