/*
 * Checks an uploaded stage pack, stores it when it passes, and lays kept packs out on disk for the
 * verifiers. acceptPack reads the bundle, writes it to a temporary upload folder, has the pool
 * check the pack and then each solution, and stores the text last. PackShelf later turns that
 * stored text back into a folder named by its hash. Both write below the uploads folder that
 * PackShelf's constructor makes, so a shelf is to be constructed before packs are accepted.
 */
#include "board/pack_boards.h"

#include <stdlib.h>

#include <filesystem>
#include <future>
#include <optional>
#include <vector>

#include "board/pack_bundle.h"
#include "board/utc_date.h"
#include "game/data_files.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int QueueFullRetrySeconds = 5;

PackAnswer refusal(int status, const std::string& message) {
    return PackAnswer{status, json{{"error", message}}};
}

// A folder of its own below `parent`, removed with the object.
struct UploadFolder {
    std::string relative;  // to the stage folder
    fs::path path;
    UploadFolder(const std::string& stageFolder, const std::string& parent) {
        std::string pattern = stageFolder + "/" + parent + "/XXXXXX";
        // mkdtemp fills in the X's in place and needs the parent to exist. When it fails, path
        // stays empty, which callers must test before writing.
        if (!mkdtemp(pattern.data())) return;
        path = pattern;
        relative = parent + "/" + path.filename().string();
    }
    ~UploadFolder() {
        std::error_code ignored;
        // remove_all deletes symbolic links without following them, so the stage files linked by
        // makeSolutionRoot stay.
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    UploadFolder(const UploadFolder&) = delete;
    UploadFolder& operator=(const UploadFolder&) = delete;
};

// A data/ in `root` in which the pack's stage is stage 1: the stage
// folder's data/ file by file, the first stage's two files the pack's.
bool makeSolutionRoot(const fs::path& stageData, const fs::path& pack, int stage,
                      const fs::path& root) {
    std::error_code problem;
    const fs::path data = root / "data";
    fs::create_directories(data, problem);
    const std::string firstMaze = fs::path(data_files::StageFiles[0]).filename().string();
    const std::string firstCreatures = fs::path(data_files::CreatureFiles[0]).filename().string();
    for (const fs::directory_entry& entry : fs::directory_iterator(stageData, problem)) {
        const std::string name = entry.path().filename().string();
        // These two names stay free for the pack's files, since create_symlink fails on a name
        // already there. For stage 3 they will point to stage03.txt and estage03.txt.
        if (name == firstMaze || name == firstCreatures) continue;
        // A relative link target would be resolved from the link's own folder, so it is made
        // absolute.
        fs::create_symlink(fs::absolute(entry.path()), data / name, problem);
        if (problem) return false;
    }
    // When stageData cannot be opened the loop has no turns, and the failure shows only here.
    if (problem) return false;
    fs::create_symlink(fs::absolute(pack / packStageFile("", stage)), data / firstMaze, problem);
    if (problem) return false;
    fs::create_symlink(fs::absolute(pack / packStageFile("e", stage)), data / firstCreatures,
                       problem);
    return !problem;
}

}  // namespace

PackShelf::PackShelf(Store& store, std::string stageFolder)
    : store_(store), stageFolder_(std::move(stageFolder)) {
    std::error_code ignored;
    fs::create_directories(fs::path(stageFolder_) / "packs", ignored);
    fs::create_directories(fs::path(stageFolder_) / "uploads", ignored);
}

// The lock is held through the store read and the writing, so two callers cannot write one pack
// together. A false answer is not remembered, so a pack stored later can be found by the next
// call.
bool PackShelf::ready(const std::string& hash) {
    std::lock_guard lock(mutex_);
    if (ready_.count(hash)) return true;
    const std::optional<StoredPack> pack = store_.pack(hash);
    if (!pack) return false;
    PackBundle bundle;
    BundleError error;
    if (!readPackBundle(pack->bundle, bundle, error)) return false;
    // Written aside, then put in its place whole: a verifier never sees a
    // pack half written.
    const UploadFolder aside(stageFolder_, "uploads");
    const fs::path folder = fs::path(stageFolder_) / "packs" / hash;
    std::error_code problem;
    if (aside.path.empty() || !writePackFiles(bundle, (aside.path / "pack").string())) return false;
    fs::rename(aside.path / "pack", folder, problem);
    if (problem) return false;
    ready_.insert(hash);
    return true;
}

PackAnswer acceptPack(const std::string& text, Store& store, VerifierPool& pool,
                      const std::string& stageFolder) {
    PackBundle bundle;
    BundleError error;
    if (!readPackBundle(text, bundle, error)) return refusal(error.status, error.message);
    const UploadFolder upload(stageFolder, "uploads");
    if (upload.path.empty() || !writePackFiles(bundle, (upload.path / "pack").string())) {
        return refusal(503, "the board cannot write the pack to check it");
    }
    const auto busy = [] {
        PackAnswer answer =
            refusal(503, "the board is verifying as many games as it can: try again");
        answer.retryAfter = QueueFullRetrySeconds;
        return answer;
    };
    auto checked = pool.submit(Verification{VerifyTask::Pack, upload.relative + "/pack", ""});
    if (!checked) return busy();
    const WorkerVerdict check = checked->get();
    if (check.kind != VerdictKind::Ok) return refusal(422, check.line);
    // An Ok verdict here has to start with these 8 characters: 'OK pack ab12' gives the hash ab12.
    const std::string hash = check.line.substr(std::string("OK pack ").size());
    const json accepted{{"hash", hash}, {"name", bundle.info.name}, {"stages", bundle.info.stages}};
    // Stages already kept need no run of the solutions; the answer carries the kept name, which
    // may differ from this upload's.
    if (const std::optional<StoredPack> kept = store.pack(hash)) {
        return PackAnswer{
            200, json{{"hash", kept->hash}, {"name", kept->name}, {"stages", kept->stages}}};
    }
    std::vector<std::future<WorkerVerdict>> solutions;
    for (int stage = 1; stage <= bundle.info.stages; ++stage) {
        const std::string root = upload.relative + "/" + std::to_string(stage);
        if (!makeSolutionRoot(fs::path(stageFolder) / "data", upload.path / "pack", stage,
                              fs::path(stageFolder) / root)) {
            break;
        }
        const std::string name = packStageFile("solutions/", stage, ".vmr");
        // readPackBundle refused any pack lacking a solution, so bundleFile is not null here. The
        // solutions are queued before the first is waited for, so they can run side by side.
        auto verdict =
            pool.submit(Verification{VerifyTask::Solution, root, bundleFile(bundle, name)->bytes});
        if (!verdict) break;
        solutions.push_back(std::move(*verdict));
    }
    // Every verification asked for ends before the folder goes.
    std::vector<WorkerVerdict> verdicts;
    for (std::future<WorkerVerdict>& solution : solutions) verdicts.push_back(solution.get());
    // Fewer verdicts than stages means the loop stopped early, so the pack is neither stored nor
    // judged by the solutions that did run.
    if (verdicts.size() < static_cast<size_t>(bundle.info.stages)) return busy();
    for (size_t i = 0; i < verdicts.size(); ++i) {
        if (verdicts[i].kind != VerdictKind::Ok) {
            return refusal(422, packStageFile("solutions/", static_cast<int>(i) + 1, ".vmr") +
                                    ": " + verdicts[i].line);
        }
    }
    // added is false when an equal pack was stored between the lookup above and this insert.
    const bool added =
        store.addPack(StoredPack{hash, bundle.info.name, bundle.info.stages, utcNow(), text});
    return PackAnswer{added ? 201 : 200, accepted};
}
