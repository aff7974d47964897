#include "app/desktop_program.h"

#include <cstdio>
#include <filesystem>

#include "app/data_check.h"
#include "app/game_recording.h"
#include "app/player_keep.h"
#include "app/whole_game.h"
#include "features/packs/pack_offer.h"
#include "features/packs/players_packs.h"
#include "features/packs/stage_set.h"
#include "features/replay/replay_watch.h"
#include "game/data_files.h"
#include "game/flow/game_flow.h"
#include "platform/data_folder.h"
#include "platform/platform.h"
#include "platform/player_files.h"
#include "platform/utf8_path.h"

namespace {

// The run the arguments ask for; false for a command line that is neither
// empty nor one option with its value.
bool readCommandLine(const std::vector<std::string>& arguments, ProgramRun& run) {
    run = ProgramRun::Play;
    if (arguments.size() <= 1) return true;
    if (arguments.size() != 3) return false;
    for (const ProgramOption& option : ProgramOptions) {
        if (arguments[1] != option.name) continue;
        run = option.run;
        return true;
    }
    return false;
}

}  // namespace

std::string programOptionsUsage() {
    std::string usage;
    for (const ProgramOption& option : ProgramOptions) {
        usage += usage.empty() ? "[" : " | ";
        usage += std::string(option.name) + " " + option.value;
    }
    return usage + "]";
}

int runDesktopProgram(const std::vector<std::string>& arguments, int programsMode) {
    ProgramRun run = ProgramRun::Play;
    if (!readCommandLine(arguments, run)) {
        std::fprintf(stderr, "usage: %s %s\n",
                     arguments.empty() ? "Vesk_Mirel" : arguments[0].c_str(),
                     programOptionsUsage().c_str());
        return 2;
    }
    // The replay's or pack's path as given, before the data folder becomes
    // the working directory.
    const bool watching = run == ProgramRun::Watch;
    const bool pack = run == ProgramRun::PlayPack;
    std::string path;
    if (watching || pack) {
        std::error_code pathError;
        const std::u8string absolute =
            std::filesystem::absolute(platform::utf8Path(arguments[2]), pathError)
                .lexically_normal()
                .u8string();
        path.assign(absolute.begin(), absolute.end());
    }
    if (!platform::enterDataFolder("Vesk Mirel", data_files::TitlePicture)) return 1;
    if (!dataFilesIntact("Vesk Mirel")) return 1;
    std::string refusal;
    if (pack && !playPack(path, refusal)) {
        platform::reportStartFailure("Vesk Mirel",
                                     "Vesk Mirel: the stage pack cannot be played:\n" + refusal);
        return 1;
    }
    if (watching) return watchReplay(programsMode, path);
    // A pack's games are neither recorded nor scored: replays and the kept
    // high score name the shipped stage files.
    if (pack) return runWholeGame(programsMode);
    // A replay dropped on the window ends the run; it is shown, then the
    // game starts again.
    PlayerKeep keep;
    loadPlayerKeep(keep);
    offerPlayersPacks(keep.highScore);
    GameRecording recording;
    recording.keptHighScore = &keep.highScore;
    const GameHooks hooks = recordingHooks(recording);
    for (;;) {
        const int result = runWholeGame(windowMode(keep, programsMode), &hooks,
                                        chosenHighScore(keep.highScore), &keep);
        shelveUnfinishedGame(recording);
        const std::string dropped = platform::takeDroppedFile();
        if (dropped.empty()) return result;
        // A replay plays the shipped stages; the chosen pack is chosen again after.
        const int chosen = packOffer().chosen;
        std::string refusal;
        choosePack(0, refusal);
        watchReplay(programsMode, dropped);
        choosePack(chosen, refusal);
    }
}
