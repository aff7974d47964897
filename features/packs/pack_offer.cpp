/*
 * Keeps the one list of stage sets the player can choose from, with the choice made and each set's
 * high score. offerPacks rebuilds it: entriesOf lists the folder, offerable tests each entry, and
 * an entry is either appended to the list or reported with its reason. choosePack then makes an
 * entry of that list the set being played, so its indexes hold only until the next offerPacks.
 * Slot 0 is the shipped stages and is there even before the first call.
 */
#include "features/packs/pack_offer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/utf8_path.h"

namespace {

PackOffer offer{1, 0, {{"", "Vesk Mirel", 0, 0}}, 0, "", ""};

void copyText(const std::string& text, char* target, size_t size) {
    // Longer text is cut to leave room for the terminator, so size must be at least 1.
    const size_t length = std::min(text.size(), size - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

// A name as a message may show it: anything but printable ASCII as '?', at
// most MaxShownName characters.
std::string shown(const std::string& name) {
    std::string text;
    for (const char c : name.substr(0, MaxShownName)) text += c >= 32 && c < 127 ? c : '?';
    return text;
}

// The first line of the checker's message, without the folder in front of
// its file names, and how many lines it has besides.
std::string firstReason(const std::string& folder, const std::string& message) {
    std::string first = message.substr(0, message.find('\n'));
    if (first.compare(0, folder.size() + 1, folder + "/") == 0) first.erase(0, folder.size() + 1);
    // Every fault ends in a line feed, so three faults give 3 - 1 = 2 more besides the first.
    const long more = std::count(message.begin(), message.end(), '\n') - 1;
    if (more > 0)
        first += " (and " + std::to_string(more) + (more == 1 ? " more fault)" : " more faults)");
    return first;
}

// The folder's entries by name, at most MaxPacksFolderEntries of them; none
// when it is missing or cannot be read.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(platform::utf8Path(folder), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        // The limit applies in the order the directory gives its entries, before the sort.
        if (names.size() == MaxPacksFolderEntries) break;
        const std::u8string name = entry->path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // A directory has no promised order. Sorting by byte value settles the order of the packs,
    // which ones fall past the limit and which refusal counts as the first.
    std::sort(names.begin(), names.end());
    return names;
}

// Whether the entry `name` of packs/ is a pack to offer; when not, why.
bool offerable(const std::string& name, const std::string& folder, PackInfo& info,
               std::string& why) {
    std::error_code error;
    if (!packFolderNameFits(name, why)) return false;
    if (!std::filesystem::is_directory(platform::utf8Path(folder), error)) {
        why = "not a folder";
        return false;
    }
    // Tested before checkPack, so no stage files are read for packs past the limit. It also keeps
    // offerPacks inside the array: the last index filled is 32 of 33 slots.
    if (offer.count == 1 + MaxOfferedPacks) {
        why = "more than " + std::to_string(MaxOfferedPacks) + " packs; the first " +
              std::to_string(MaxOfferedPacks) + " by name are offered";
        return false;
    }
    if (checkPack(folder, info, why)) return true;
    why = firstReason(folder, why);
    return false;
}

}  // namespace

const PackOffer& packOffer() { return offer; }

void offerPacks(const std::string& packsFolder, const KeptHighScore& kept, std::string& refusals) {
    // Must be reset before the loop, because offerable reads the count to tell whether the list is
    // full.
    offer.count = 1;
    offer.chosen = 0;
    offer.packs[0].stages = kept.stages;
    offer.packs[0].highScore = kept.highScore;
    playShippedStages();
    refusals.clear();
    offer.refusedCount = 0;
    for (const std::string& name : entriesOf(packsFolder)) {
        const std::string folder = packsFolder + "/" + name;
        std::string why;
        PackInfo info;
        if (offerable(name, folder, info, why)) {
            OfferedPack& pack = offer.packs[offer.count++];
            copyText(folder, pack.folder, sizeof pack.folder);
            copyText(info.name, pack.name, sizeof pack.name);
            pack.stages = packStagesHash(folder, info.stages);
            pack.highScore = kept.kept ? highScoreOf(kept.table, pack.stages) : 0;
            continue;
        }
        refusals += "packs/" + shown(name) + " is not offered: " + why + "\n";
        // Only the first refusal finds the count at 0, so later ones are counted without replacing
        // its name and reason.
        if (offer.refusedCount++ == 0) {
            copyText(shown(name), offer.firstRefused, sizeof offer.firstRefused);
            copyText(why, offer.firstReason, sizeof offer.firstReason);
        }
    }
}

bool choosePack(int index, std::string& refusal) {
    refusal.clear();
    // An index outside the list, such as -1 or count, means the shipped stages and is no failure.
    offer.chosen = index >= 0 && index < offer.count ? index : 0;
    if (offer.chosen == 0) {
        playShippedStages();
        return true;
    }
    if (playPack(offer.packs[offer.chosen].folder, refusal)) return true;
    // A refused playPack leaves the set played before, which may be another pack, so the shipped
    // stages have to be put back here to match chosen.
    offer.chosen = 0;
    playShippedStages();
    return false;
}

void raiseOfferedHighScore(int32_t highScore) {
    OfferedPack& pack = offer.packs[offer.chosen];
    pack.highScore = std::max(pack.highScore, highScore);
}
