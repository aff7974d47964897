// The stages a run of the game plays: the eight shipped ones of data/, or a
// stage pack's (docs/pack-format.md), chosen before runGame. The map and
// the creature set take their file names from here at every Title, and the
// Ending follows the last of them. Fixed arrays, no heap.
#pragma once

#include <cstdint>
#include <string>

#include "features/packs/pack_file.h"
#include "features/packs/replacement_files.h"

constexpr int MaxStagePathBytes = 1024;

struct StageSet {
    int32_t count;
    uint64_t packHash;  // a pack's: stageSetHash of its stage files; 0 for the shipped ones
    char packFolder[MaxPackFolderName + 1];  // a pack's folder's own name, when it fits
    char mazeFiles[MaxPackStages][MaxStagePathBytes];
    char creatureFiles[MaxPackStages][MaxStagePathBytes];
    Replacements replacements;  // a pack's own pictures and sounds; none for the shipped ones
};

const StageSet& playedStages();
bool playingPack();

// Reads the pack in `folder` and checks every stage of it and every picture
// and sound of its own: false when its pack.txt cannot be read, any of its
// stages is broken or any of its own files does not load, and then
// `message` says why, one line a fault, in the stage checker's words.
bool checkPack(const std::string& folder, PackInfo& info, std::string& message);
// The hash by which a checked pack's high score is kept: stageSetHash of its
// mazes, then its creature files.
uint64_t packStagesHash(const std::string& folder, int stages);

// Makes the pack in `folder` the stages played, with its own pictures and
// sounds. When checkPack refuses it, the shipped stages stay and `message`
// says why.
bool playPack(const std::string& folder, std::string& message);
void playShippedStages();

// The editor's test-play: one stage, from these files, in place of the set
// being played, which endTestStage puts back. False when a path is too long.
bool playTestStage(const std::string& mazeFile, const std::string& creatureFile);
void endTestStage();
