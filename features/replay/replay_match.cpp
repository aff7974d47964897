/*
 * Decides whether a replay fits the rules and stages at hand, and switches to those stages. File
 * text goes through loadReplayFile into a Replay, replayMismatch turns the first kind of
 * difference it meets into one line of text, and playReplayStages is for a replay whose text came
 * back empty. The last two find a pack through replayPackFolder, so they must be given the same
 * `packFolder` to check and play the same pack.
 */
#include "features/replay/replay_match.h"

#include <filesystem>

#include "features/packs/stage_set.h"
#include "features/replay/replay_recorder.h"
#include "platform/player_files.h"
#include "platform/utf8_path.h"

namespace {

// Where a pack replay's pack is looked for: `packFolder`, else the one of its
// name in the player's packs/ folder; "" when there is none.
std::string replayPackFolder(const Replay& replay, const std::string& packFolder) {
    if (!packFolder.empty()) return packFolder;
    const std::string data = platform::playerFolderPath(platform::PlayerFolder::Data);
    return data.empty() ? "" : data + "/packs/" + replay.pack;
}

std::string packMismatch(const Replay& replay, const std::string& packFolder) {
    const std::string folder = replayPackFolder(replay, packFolder);
    const std::string named = "the pack '" + replay.pack + "' ";
    PackInfo info;
    std::string why;
    // Only the first line of `why` goes into the message, which must stay a single line; without a
    // newline find gives npos and substr keeps the whole text.
    if (folder.empty() || !checkPack(folder, info, why)) {
        return named +
               "is not in the player's packs folder or cannot be played (give its folder "
               "with --pack DIR): " +
               why.substr(0, why.find('\n'));
    }
    if (packStagesHash(folder, info.stages) != replay.packHash) {
        return named + "in '" + folder + "' has other stages than the one played";
    }
    return "";
}

}  // namespace

std::string replayMismatch(const Replay& replay, const std::string& packFolder) {
    if (replay.rules != ReplayRules) {
        return "made under rules " + std::to_string(replay.rules) + ", this game plays rules " +
               std::to_string(ReplayRules);
    }
    // A pack replay is judged by its pack's hash alone: its `stageHashes` are not compared.
    if (!replay.pack.empty()) return packMismatch(replay, packFolder);
    uint32_t installed[ReplayStageFiles];
    hashStageFiles(installed);
    std::string differ;
    for (int i = 0; i < ReplayStageFiles; ++i) {
        if (installed[i] != replay.stageHashes[i]) {
            differ += std::string(differ.empty() ? "" : ", ") + stageFileName(i);
        }
    }
    return differ.empty() ? "" : "stage files differ from the installed ones: " + differ;
}

void playReplayStages(const Replay& replay, const std::string& packFolder) {
    if (replay.pack.empty()) {
        playShippedStages();
        return;
    }
    std::string why;
    playPack(replayPackFolder(replay, packFolder), why);
}

bool loadReplayFile(const std::string& path, Replay& replay, std::string& message) {
    std::error_code error;
    // Asking the size first refuses an oversized file before any of it is read. A failure here is
    // not reported, since the read below gives its own result.
    const std::uintmax_t size = std::filesystem::file_size(platform::utf8Path(path), error);
    if (!error && size > MaxReplayBytes) {
        message = "the file is larger than 16 MB";
        return false;
    }
    std::string text;
    // One byte past the limit tells a file that grew past it from one at it.
    if (!platform::readWholeFile(path, MaxReplayBytes + 1, text)) {
        message = text.size() > MaxReplayBytes ? "the file is larger than 16 MB"
                                               : "cannot read '" + path + "'";
        return false;
    }
    ReplayError problem;
    if (!readReplay(text, replay, problem)) {
        message = describe(problem);
        return false;
    }
    return true;
}
