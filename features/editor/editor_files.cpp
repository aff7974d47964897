#include "features/editor/editor_files.h"

#include "features/packs/pack_file.h"
#include "features/replay/replay_file.h"
#include "features/stage_check/stage_files.h"
#include "game/stage_naming.h"
#include "platform/player_files.h"

namespace {

constexpr const char* PackText =
    "vesk-mirel-pack 1\n"
    "name My stages\n"
    "stages 1\n";

std::string dataFolder() { return platform::playerFolder(platform::PlayerFolder::Data); }

}  // namespace

std::string editorPackFolder() {
    const std::string data = dataFolder();
    return data.empty() ? std::string() : data + "/packs/editor";
}

bool loadEditorPack(EditedStage& stage) {
    const std::string folder = editorPackFolder();
    std::string maze;
    std::string creatures;
    return !folder.empty() &&
           platform::readWholeFile(stageFilePath(folder, StageFile::Maze, 1), MaxGridFileBytes,
                                   maze) &&
           platform::readWholeFile(stageFilePath(folder, StageFile::Creatures, 1), MaxGridFileBytes,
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
    const bool packKept = platform::readWholeFile(folder + "/pack.txt", MaxPackFileBytes, kept);
    const bool written = (packKept || platform::writeWholeFile(folder + "/pack.txt", PackText)) &&
                         platform::writeWholeFile(stageFilePath(folder, StageFile::Maze, 1),
                                                  mazeFileText(session.stage)) &&
                         platform::writeWholeFile(stageFilePath(folder, StageFile::Creatures, 1),
                                                  creatureFileText(session.stage));
    if (!written) {
        message = "CANNOT SAVE";
        return false;
    }
    const std::string solution = folder + "/solutions/stage01.vmr";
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
