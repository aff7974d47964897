// The board's reader of uploaded stage packs (readPackBundle) on any bytes:
// what it accepts has a pack.txt it reads, each of its stages' two files
// and solution, no file past them, and written again it reads back to the
// same files (seed: seeds/pack.bundle).
#include <cstdlib>
#include <string>

#include "board/pack_bundle.h"

namespace {

bool known(int status) { return status == 400 || status == 413 || status == 422; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    PackBundle bundle;
    BundleError error;
    if (!readPackBundle(input, bundle, error)) {
        if (!known(error.status) || error.message.empty()) std::abort();
        return 0;
    }
    if (input.size() > MaxPackBundleBytes || bundle.info.stages < 1 ||
        bundle.info.stages > MaxPackStages || !bundleFile(bundle, "pack.txt")) {
        std::abort();
    }
    // pack.txt and three files a stage, nothing else.
    if (bundle.files.size() != 1 + 3 * static_cast<size_t>(bundle.info.stages)) std::abort();
    for (int stage = 1; stage <= bundle.info.stages; ++stage) {
        if (!bundleFile(bundle, packStageFile("", stage)) ||
            !bundleFile(bundle, packStageFile("e", stage)) ||
            !bundleFile(bundle, packStageFile("solutions/", stage, ".vmr"))) {
            std::abort();
        }
    }
    if (packBundleText(bundle.files) != input) std::abort();
    return 0;
}
