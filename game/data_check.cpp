#include "game/data_check.h"

#include <string>
#include <vector>

#include "game/data_files.h"
#include "game/stage_check/stage_files.h"
#include "platform/data_folder.h"
#include "platform/platform.h"

namespace {

// Every cell of the sheet cut: a sheet too small for its cells is broken.
bool sheetLoads(const data_files::SheetFile& sheet) {
    std::vector<int> cells(static_cast<size_t>(sheet.cells), -1);
    platform::loadImageCells(sheet.name, sheet.cells, sheet.across, sheet.down, sheet.cellWidth,
                             sheet.cellHeight, cells.data());
    for (const int cell : cells) {
        if (cell < 0) return false;
    }
    return true;
}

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
    for (const data_files::SheetFile& sheet :
         {data_files::PlayerSheet, data_files::BlockSheet, data_files::VeskSheet,
          data_files::MirelSheet, data_files::FusedSheet, data_files::FusingSheet,
          data_files::FaintSheet, data_files::ReviveSheet, data_files::DigitSheet,
          data_files::WordSheet, data_files::LetterSheet}) {
        if (!sheetLoads(sheet)) damaged.emplace_back(sheet.name);
    }
    for (const char* picture :
         {data_files::PickupPicture, data_files::SidePicture, data_files::IconPicture,
          data_files::TitlePicture, data_files::EndingPicture, data_files::PausedPicture}) {
        if (platform::loadImage(picture) < 0) damaged.emplace_back(picture);
    }
    for (const data_files::SoundFile& sound :
         {data_files::FusionSound, data_files::CatchSound, data_files::FlashSound,
          data_files::TitleMusic, data_files::IntroJingle, data_files::PlayMusic,
          data_files::MissSound, data_files::ClearJingle, data_files::EndingMusic,
          data_files::EndOfGameJingle}) {
        if (platform::loadSound(sound.name, data_files::SoundCopies) < 0) {
            damaged.emplace_back(sound.name);
        }
    }
    for (int stage = 0; stage < data_files::StageCount; ++stage) addStageFaults(stage, damaged);
    if (damaged.empty()) return true;
    platform::reportStartFailure(program, platform::damagedDataMessage(program, damaged));
    return false;
}
