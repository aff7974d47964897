/*
 * Turns the edited stage into files in the player's data folder and reads it back. The paths hang
 * off dataFolder(), and an empty result means there is nowhere to write, so it is tested before a
 * file is touched. Saving sees to pack.txt, then the two grids, and only then the solution,
 * stopping at the first write that fails. Loading hands both texts to readEditedStage, which
 * decides whether they make a stage.
 */
#include "features/editor/editor_files.h"

#include "features/packs/pack_file.h"
#include "features/replay/replay_file.h"
#include "features/stage_check/stage_files.h"
#include "platform/player_files.h"

namespace {

std::string dataFolder() { return platform::playerFolder(platform::PlayerFolder::Data); }

}  // namespace

std::string editorPackFolder() {
    const std::string data = dataFolder();
    // Without the test an empty data folder would give "/packs/editor", a path at the root of the
    // file system.
    return data.empty() ? std::string() : data + "/" + EditorPack;
}

bool loadEditorPack(EditedStage& stage) {
    const std::string folder = editorPackFolder();
    std::string maze;
    std::string creatures;
    return !folder.empty() &&
           platform::readWholeFile(folder + "/" + EditorMazeFile, MaxGridFileBytes, maze) &&
           platform::readWholeFile(folder + "/" + EditorCreatureFile, MaxGridFileBytes,
                                   creatures) &&
           readEditedStage(maze, creatures, stage);
}

bool saveEditorPack(const EditorSession& session, std::string& message) {
    const std::string folder = editorPackFolder();
    if (folder.empty() || !platform::makeFolder(folder + "/solutions")) {
        message = "NO FOLDER TO SAVE IN";
        return false;
    }
    std::string kept;
    // A pack.txt that can be read is kept as it is, and EditorPackText is written only when this
    // read fails.
    const bool packKept = platform::readWholeFile(folder + "/pack.txt", MaxPackFileBytes, kept);
    const bool written =
        (packKept || platform::writeWholeFile(folder + "/pack.txt", EditorPackText)) &&
        platform::writeWholeFile(folder + "/" + EditorMazeFile, mazeFileText(session.stage)) &&
        platform::writeWholeFile(folder + "/" + EditorCreatureFile,
                                 creatureFileText(session.stage));
    if (!written) {
        message = "CANNOT SAVE";
        return false;
    }
    const std::string solution = folder + "/" + EditorSolutionFile;
    // A solution on disk belongs to the grids it was saved with, so an unproven save takes it away
    // rather than leave it beside a stage it was not played on.
    if (!session.proven) {
        platform::removeFile(solution);
        message = "SAVED, UNPROVEN";
        return true;
    }
    if (!platform::writeWholeFile(solution, replayText(session.solution))) {
        message = "SAVED, SOLUTION NOT";
        return false;
    }
    message = "SAVED WITH SOLUTION";
    return true;
}

bool writeTestStage(const EditedStage& stage, std::string& mazePath, std::string& creaturePath) {
    const std::string data = dataFolder();
    if (data.empty() || !platform::makeFolder(data + "/editor")) return false;
    mazePath = data + "/editor/stage.txt";
    creaturePath = data + "/editor/estage.txt";
    return platform::writeWholeFile(mazePath, mazeFileText(stage)) &&
           platform::writeWholeFile(creaturePath, creatureFileText(stage));
}
