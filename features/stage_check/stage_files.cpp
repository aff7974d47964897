/*
 * Reads both files before checking either, so a failed read does not return early but goes on as a
 * false readable flag.
 */
#include "features/stage_check/stage_files.h"

#include "platform/player_files.h"

void checkStageAt(const std::string& mazePath, const std::string& creaturePath,
                  StageReport& report) {
    std::string maze;
    std::string creatures;
    const bool mazeRead = platform::readWholeFile(mazePath, MaxGridFileBytes, maze);
    const bool creaturesRead = platform::readWholeFile(creaturePath, MaxGridFileBytes, creatures);
    // These point into the two local strings.
    checkStageFiles(StageFileText{mazeRead, maze.data(), maze.size()},
                    StageFileText{creaturesRead, creatures.data(), creatures.size()}, report);
}
