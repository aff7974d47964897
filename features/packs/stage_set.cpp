/*
 * Holds the set of stages being played and swaps it between the shipped stages, a pack and a
 * single test stage. A pack goes through checkPackFiles, which reads its pack.txt, checks its
 * stages and tries its own pictures and sounds; only then does playPack copy its paths into the
 * shared set. The rest of the game reads that set through playedStages, which fills in the shipped
 * stages if nothing was chosen before. The state is global, so each change shows at once through
 * references already handed out.
 */
#include "features/packs/stage_set.h"

#include <cstdio>
#include <cstring>

#include "features/replay/replay_recorder.h"
#include "features/scores/score_file.h"
#include "features/stage_check/stage_files.h"
#include "game/data_files.h"
#include "game/stage_naming.h"
#include "platform/player_files.h"

namespace {

StageSet stages;
bool packChosen = false;
// Separate from packChosen, as the static set starts with no stages at all until something fills
// it.
bool filled = false;
StageSet beforeTest;  // the set a test-play stands in for
bool packBeforeTest = false;
Replacements checkedFiles;  // the last pack checked: off the stack, which is small in the browser

// A path that does not fit leaves the target as it was.
bool copyPath(const std::string& path, char (&target)[MaxStagePathBytes]) {
    if (path.size() >= MaxStagePathBytes) return false;
    std::memcpy(target, path.c_str(), path.size() + 1);
    return true;
}

// Paths past the new count stay from an earlier, longer pack, so readers must stop at count.
void fillShipped() {
    stages.count = data_files::StageCount;
    stages.packHash = 0;
    stages.packFolder[0] = '\0';
    stages.replacements.files = 0;
    stages.replacements.folder[0] = '\0';
    for (int i = 0; i < data_files::StageCount; ++i) {
        copyPath(data_files::StageFiles[i], stages.mazeFiles[i]);
        copyPath(data_files::CreatureFiles[i], stages.creatureFiles[i]);
    }
    packChosen = false;
    filled = true;
}

// checkPack's, with the pack's own pictures and sounds found.
bool checkPackFiles(const std::string& folder, PackInfo& info, Replacements& replacements,
                    std::string& message) {
    std::string text;
    PackError error;
    if (!platform::readWholeFile(folder + "/pack.txt", MaxPackFileBytes, text)) {
        message = folder + "/pack.txt: missing, unreadable or larger than 4096 bytes\n";
        return false;
    }
    if (!readPackFile(text, info, error)) {
        message = folder + "/" + describe(error) + "\n";
        return false;
    }
    message.clear();
    for (int stage = 1; stage <= info.stages; ++stage) {
        const std::string maze = stageFilePath(folder, StageFile::Maze, stage);
        const std::string creatures = stageFilePath(folder, StageFile::Creatures, stage);
        if (creatures.size() >= MaxStagePathBytes) {
            message = folder + ": the folder's path is too long\n";
            return false;
        }
        StageReport report;
        checkStageAt(maze, creatures, report);
        // Faults are gathered over all stages instead of stopping at the first, so one check
        // reports everything.
        message += describeFaults(report, maze, creatures);
    }
    // findReplacements clears the message it is given, so it gets its own string, or the stage
    // faults would be lost. Its result can be ignored, because each failure also leaves text.
    std::string replacementFaults;
    findReplacements(folder, replacements, replacementFaults);
    message += replacementFaults;
    return message.empty();
}

}  // namespace

const StageSet& playedStages() {
    if (!filled) fillShipped();
    return stages;
}

bool playingPack() { return packChosen; }

void playShippedStages() { fillShipped(); }

bool checkPack(const std::string& folder, PackInfo& info, std::string& message) {
    return checkPackFiles(folder, info, checkedFiles, message);
}

uint64_t packStagesHash(const std::string& folder, int stages) {
    uint32_t hashes[2 * MaxPackStages];
    // Keeps the indexes inside the array whatever count is passed in.
    const int count = stages < 0 ? 0 : stages > MaxPackStages ? MaxPackStages : stages;
    for (int stage = 1; stage <= count; ++stage) {
        hashes[stage - 1] = stageFileHash(stageFilePath(folder, StageFile::Maze, stage));
        // The creature files follow all the mazes: with 3 stages the mazes take 0 to 2 and the
        // creatures 3 to 5. High scores are kept by this hash, so another order would lose them.
        hashes[count + stage - 1] =
            stageFileHash(stageFilePath(folder, StageFile::Creatures, stage));
    }
    return stageSetHash(hashes, 2 * count);
}

// Every stage is checked before any is taken, so a refused pack leaves the
// shipped stages in place.
bool playPack(const std::string& folder, std::string& message) {
    PackInfo info;
    if (!checkPackFiles(folder, info, checkedFiles, message)) return false;
    for (int stage = 1; stage <= info.stages; ++stage) {
        copyPath(stageFilePath(folder, StageFile::Maze, stage), stages.mazeFiles[stage - 1]);
        copyPath(stageFilePath(folder, StageFile::Creatures, stage),
                 stages.creatureFiles[stage - 1]);
    }
    stages.count = info.stages;
    stages.packHash = packStagesHash(folder, info.stages);
    // "packs/mine" gives "mine". Without a slash find_last_of gives npos, and adding 1 wraps to 0,
    // which takes the whole string.
    const std::string name = folder.substr(folder.find_last_of('/') + 1);
    std::string why;
    std::snprintf(stages.packFolder, sizeof stages.packFolder, "%s",
                  packFolderNameFits(name, why) ? name.c_str() : "");
    // checkedFiles is overwritten by every check, so it has to be copied before another pack is
    // checked.
    stages.replacements = checkedFiles;
    packChosen = true;
    // Without this the next playedStages would put the shipped stages over the pack.
    filled = true;
    return true;
}

bool playTestStage(const std::string& mazeFile, const std::string& creatureFile) {
    if (mazeFile.size() >= MaxStagePathBytes || creatureFile.size() >= MaxStagePathBytes) {
        return false;
    }
    // playedStages fills the set if need be, so there is a real set to save. A second test before
    // endTestStage would save the first test's stage instead.
    beforeTest = playedStages();
    packBeforeTest = packChosen;
    copyPath(mazeFile, stages.mazeFiles[0]);
    copyPath(creatureFile, stages.creatureFiles[0]);
    // Only the count and the first paths change, so a pack's pictures and sounds stay in use
    // during the test.
    stages.count = 1;
    return true;
}

// Call it only after a playTestStage that returned true; before any test the saved set has no
// stages.
void endTestStage() {
    stages = beforeTest;
    packChosen = packBeforeTest;
}
