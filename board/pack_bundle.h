// A stage pack as the board takes it and gives it back (docs/board.md,
// "Packs"): one text of named files, each its name and length on a line of
// its own, then its bytes. Read defensively: every length is checked
// against what is left, every name against the few a pack may hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "features/packs/pack_file.h"

// A pack sent to the board is at most this long, all its files together.
constexpr size_t MaxPackBundleBytes = 64 * 1024;
constexpr const char* PackBundleHeader = "vesk-mirel-pack-bundle 1";

struct BundleFile {
    std::string name;  // "pack.txt", "stage03.txt", "estage03.txt", "solutions/stage03.vmr"
    std::string bytes;
};

struct PackBundle {
    PackInfo info{};
    std::vector<BundleFile> files;  // in the bundle's order
};

// Why a bundle is refused: 413 too long, 400 not a bundle, 422 the bundle
// of no whole pack (its pack.txt refused, a stage's file or solution
// missing, a file past its stages); `message` says which.
struct BundleError {
    int status = 0;
    std::string message;
};

bool readPackBundle(std::string_view text, PackBundle& bundle, BundleError& error);

// The bundle of these files, in this order.
std::string packBundleText(const std::vector<BundleFile>& files);

// The bundle's files written in `folder`, which is made (and solutions/ in
// it); false when one cannot be written.
bool writePackFiles(const PackBundle& bundle, const std::string& folder);

// The file of a bundle named `name`; null when it holds none.
const BundleFile* bundleFile(const PackBundle& bundle, const std::string& name);

// "stage03.txt", "estage03.txt", "solutions/stage03.vmr" of stage 3.
std::string packStageFile(const char* prefix, int stage, const char* suffix = ".txt");
