#include "app/data_check.h"

#include <string>
#include <vector>

#include "features/stage_check/stage_files.h"
#include "game/data_files.h"
#include "game/load_files.h"
#include "platform/data_folder.h"
#include "platform/platform.h"

namespace {

// Each fault of the stage as one entry of the list, in the stage checker's
// words (a stage the game would play otherwise than its files say is
// refused rather than played).
void addStageFaults(int stage, std::vector<std::string>& damaged) {
    const char* maze = data_files::StageFiles[stage];
    const char* creatures = data_files::CreatureFiles[stage];
    StageReport report;
    checkStageAt(maze, creatures, report);
    for (int i = 0; i < report.faultCount; ++i) {
        damaged.push_back(describeFault(report, report.faults[i], maze, creatures));
    }
    if (report.faultsLeftOut > 0) {
        damaged.push_back("and " + std::to_string(report.faultsLeftOut) + " more faults");
    }
}

}  // namespace

// The loads are the game's own, so what is checked here is what the game
// gets; a load repeated later hands back the same handles.
bool dataFilesIntact(const char* program) {
    std::vector<std::string> damaged;
    for (const data_files::SheetFile& sheet : data_files::Sheets) {
        if (sheetLoadsFrom(sheet, sheet.name) != SheetLoad::Whole) damaged.emplace_back(sheet.name);
    }
    for (const char* picture : data_files::Pictures) {
        if (!pictureLoadsFrom(picture)) damaged.emplace_back(picture);
    }
    for (const data_files::SoundFile& sound : data_files::Sounds) {
        if (!soundLoadsFrom(sound.name)) damaged.emplace_back(sound.name);
    }
    for (int stage = 0; stage < data_files::StageCount; ++stage) addStageFaults(stage, damaged);
    if (damaged.empty()) return true;
    platform::reportStartFailure(program, platform::damagedDataMessage(program, damaged));
    return false;
}
