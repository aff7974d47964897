/*
 * Ties the list of offered packs to the player's data folder and lets a pack be chosen by folder
 * or by name. offerPlayersPacks comes first: the choosing functions search the list it fills, and
 * its returned text is where chooseOfferedPack looks up why a pack was left out.
 */
#include "features/packs/players_packs.h"

#include <cstdio>

#include "features/packs/pack_offer.h"
#include "platform/player_files.h"

namespace {

std::string packsFolder() {
    const std::string folder = platform::playerFolder(platform::PlayerFolder::Data);
    return folder.empty() ? std::string() : folder + "/packs";
}

}  // namespace

std::string offerPlayersPacks(const KeptHighScore& kept) {
    const std::string folder = packsFolder();
    if (folder.empty()) return std::string();
    std::string refusals;
    offerPacks(folder, kept, refusals);
    size_t start = 0;
    for (size_t end; (end = refusals.find('\n', start)) != std::string::npos; start = end + 1) {
        std::fprintf(stderr, "Vesk Mirel: %s\n", refusals.substr(start, end - start).c_str());
    }
    std::fflush(stderr);
    return refusals;
}

int32_t chosenHighScore(const KeptHighScore& kept) {
    const PackOffer& offer = packOffer();
    // With no data folder offerPacks never ran and slot 0 has no kept score in it, so with one
    // entry the score comes from kept.
    return offer.count > 1 ? offer.packs[offer.chosen].highScore : kept.highScore;
}

bool chooseOfferedFolder(const std::string& folder, std::string& why) {
    why.clear();
    const PackOffer& offer = packOffer();
    for (int index = 1; index < offer.count; ++index) {
        if (folder == offer.packs[index].folder) return choosePack(index, why);
    }
    return false;
}

bool chooseOfferedPack(const std::string& name, const std::string& refusals, std::string& why) {
    if (chooseOfferedFolder(packsFolder() + "/" + name, why)) return true;
    // A reason here means the pack was offered but failed its second check; an empty one means it
    // was not in the list.
    if (!why.empty()) return false;
    const std::string line = "packs/" + name + " is not offered: ";
    const size_t start = refusals.find(line);
    why = start == std::string::npos ? "packs/" + name + " is missing"
                                     : refusals.substr(start, refusals.find('\n', start) - start);
    return false;
}
