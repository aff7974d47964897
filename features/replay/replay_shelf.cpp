/*
 * Names, saves and prunes replay files in the replays folder under the player's data folder.
 * Saving looks at the folder's listing first and passes over a name already in it for a numbered
 * one; pruning takes its own listing and removes what replaysToRemove picks. Age is judged by name
 * alone: the stamp runs from year down to second in fixed widths, so text order is time order.
 */
#include "features/replay/replay_shelf.h"

#include <algorithm>
#include <cstdio>

#include "platform/player_files.h"

namespace {

constexpr const char* Suffix = ".replay";
constexpr const char* BestSuffix = "-best.replay";

bool endsWith(const std::string& text, const std::string& end) {
    // The sizes are unsigned, so without this test first the subtraction would wrap round for a
    // shorter text.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string replayFileName(std::time_t when, bool newHighScore, int copy) {
    char stamp[32] = "game";
    if (const std::tm* local = std::localtime(&when)) {
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", local);
    }
    // Appended in steps: GCC 12 warns falsely (-Wrestrict) on "-" + to_string.
    std::string name = stamp;
    // The number goes before the suffix, so that "...-2-best.replay" still ends in BestSuffix and
    // is spared by pruning.
    if (copy > 1) {
        name += '-';
        name += std::to_string(copy);
    }
    name += newHighScore ? BestSuffix : Suffix;
    return name;
}

std::vector<std::string> replaysToRemove(const std::vector<std::string>& names,
                                         const std::vector<std::string>& kept) {
    std::vector<std::string> plain;
    for (const std::string& name : names) {
        // A best name ends in Suffix too, so both endings are tested. Names passed over here do
        // not count towards KeptReplays.
        if (endsWith(name, Suffix) && !endsWith(name, BestSuffix) &&
            std::find(kept.begin(), kept.end(), name) == kept.end()) {
            plain.push_back(name);
        }
    }
    std::sort(plain.begin(), plain.end());
    const size_t keep = static_cast<size_t>(KeptReplays);
    if (plain.size() <= keep) return {};
    // Of 23 names the first 3, the oldest, are left to be removed.
    plain.resize(plain.size() - keep);
    return plain;
}

std::string replayShelfFolder() {
    const std::string base = platform::playerFolder(platform::PlayerFolder::Data);
    // An empty base is handed on as it is, since adding to it would name "/replays" at the root.
    return base.empty() ? base : base + "/replays";
}

std::string shelveReplay(const Replay& replay, bool newHighScore, std::time_t when) {
    const std::string folder = replayShelfFolder();
    if (folder.empty()) return folder;
    if (!platform::makeFolder(folder)) {
        std::fprintf(stderr, "Vesk Mirel: cannot make '%s'; the game is not saved\n",
                     folder.c_str());
        return "";
    }
    const std::vector<std::string> present = platform::filesInFolder(folder);
    // Two games ending within one second: the second gets a number.
    std::string name = replayFileName(when, newHighScore, 1);
    for (int copy = 2; std::find(present.begin(), present.end(), name) != present.end(); ++copy) {
        name = replayFileName(when, newHighScore, copy);
    }
    if (!platform::writeWholeFile(folder + "/" + name, replayText(replay))) {
        std::fprintf(stderr, "Vesk Mirel: cannot write the replay '%s/%s'\n", folder.c_str(),
                     name.c_str());
        return "";
    }
    return name;
}

void pruneReplayShelf(const std::vector<std::string>& kept) {
    const std::string folder = replayShelfFolder();
    if (folder.empty()) return;
    for (const std::string& old : replaysToRemove(platform::filesInFolder(folder), kept)) {
        platform::removeFile(folder + "/" + old);
    }
}
