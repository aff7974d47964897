/*
 * Turns a pack bundle's text into named files and back, and writes those files to a folder.
 * readPackBundle takes the header, then one file at a time off the front of the text with takeLine
 * and readFileLine, reads pack.txt once all files are in, and lets wholePack compare the files
 * with the stage count found there. Refusals go through refuse, which fills the error and gives
 * the false to return. writePackFiles does not check names itself, so it needs a bundle that
 * readPackBundle accepted.
 */
#include "board/pack_bundle.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

constexpr size_t MaxFileLengthDigits = 5;  // no file is longer than the bundle

// The stage a stage file's name (`prefix`NN`suffix`, NN 01 to 99) is of;
// 0 when it is not one.
int stageOf(std::string_view name, std::string_view prefix, std::string_view suffix) {
    // The length test comes first so the digits below are in range. For 'stage03.txt' it is 5 + 2
    // + 4 = 11, and the digits 0 and 3 give 3; 'stage00.txt' gives 0, the same as no match.
    if (name.size() != prefix.size() + 2 + suffix.size() ||
        name.substr(0, prefix.size()) != prefix || name.substr(prefix.size() + 2) != suffix) {
        return 0;
    }
    const char tens = name[prefix.size()], ones = name[prefix.size() + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
    return (tens - '0') * 10 + (ones - '0');
}

// The stage a file of a pack is of (0 for pack.txt); -1 when a pack holds
// no file of that name.
int stageOfFile(std::string_view name) {
    if (name == "pack.txt") return 0;
    for (const auto& [prefix, suffix] : {std::pair<const char*, const char*>{"stage", ".txt"},
                                         {"estage", ".txt"},
                                         {"solutions/stage", ".vmr"}}) {
        const int stage = stageOf(name, prefix, suffix);
        if (stage >= 1) return stage;
    }
    return -1;
}

bool refuse(BundleError& error, int status, std::string message) {
    error.status = status;
    error.message = std::move(message);
    return false;
}

// Takes the line that starts `text` (without its LF) off it; false when no
// LF ends it within `most` bytes.
bool takeLine(std::string_view& text, size_t most, std::string_view& line) {
    // The search covers one byte more than most, so with most at 64 a line of exactly 64 bytes
    // still finds its LF at index 64.
    const size_t end = text.substr(0, most + 1).find('\n');
    if (end == std::string_view::npos) return false;
    line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

// "file NAME LENGTH" with NAME a pack's file and LENGTH in decimal.
bool readFileLine(std::string_view line, std::string& name, size_t& length) {
    if (line.substr(0, 5) != "file ") return false;
    line.remove_prefix(5);
    // The last space splits name from length, so 'file stage03.txt 412' gives stage03.txt and 412.
    const size_t space = line.rfind(' ');
    if (space == std::string_view::npos) return false;
    const std::string_view digits = line.substr(space + 1);
    // Five digits hold 65536, the bundle's limit, and keep length at 99999 or less, so the sum
    // below cannot overflow.
    if (digits.empty() || digits.size() > MaxFileLengthDigits) return false;
    length = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        length = length * 10 + static_cast<size_t>(c - '0');
    }
    name = std::string(line.substr(0, space));
    return true;
}

// Every stage of the pack has its two files and its solution, and no file
// is of a stage past them.
bool wholePack(const PackBundle& bundle, BundleError& error) {
    for (const BundleFile& file : bundle.files) {
        // pack.txt counts as stage 0, below any stage a file can be of; unknown names were refused
        // while reading.
        if (stageOfFile(file.name) > bundle.info.stages) {
            return refuse(
                error, 422,
                file.name + " is of a stage past the pack's " + std::to_string(bundle.info.stages));
        }
    }
    for (int stage = 1; stage <= bundle.info.stages; ++stage) {
        for (const std::string& name : {packStageFile("", stage), packStageFile("e", stage),
                                        packStageFile("solutions/", stage, ".vmr")}) {
            if (!bundleFile(bundle, name)) {
                return refuse(error, 422,
                              "stage " + std::to_string(stage) + " has no " + name +
                                  (name.rfind("solutions/", 0) == 0
                                       ? ": every stage needs a replay that clears it"
                                       : ""));
            }
        }
    }
    return true;
}

}  // namespace

std::string packStageFile(const char* prefix, int stage, const char* suffix) {
    char name[40];
    // The number is padded to two digits, so stage 3 gives 03. snprintf cuts a name past 39
    // characters; 'solutions/stage03.vmr' needs 21.
    std::snprintf(name, sizeof name, "%sstage%02d%s", prefix, stage, suffix);
    return name;
}

const BundleFile* bundleFile(const PackBundle& bundle, const std::string& name) {
    for (const BundleFile& file : bundle.files) {
        // The pointer reaches into bundle.files and may be lost when a file is added, so
        // readPackBundle looks up pack.txt after its loop.
        if (file.name == name) return &file;
    }
    return nullptr;
}

bool readPackBundle(std::string_view text, PackBundle& bundle, BundleError& error) {
    bundle = PackBundle{};
    if (text.size() > MaxPackBundleBytes) return refuse(error, 413, "a pack is at most 64 KB");
    std::string_view line;
    if (!takeLine(text, 64, line) || line != PackBundleHeader) {
        return refuse(error, 400, std::string("a pack's first line is '") + PackBundleHeader + "'");
    }
    for (int number = 2; !text.empty(); ++number) {
        const std::string where = "line " + std::to_string(number) + ": ";
        std::string name;
        size_t length = 0;
        if (!takeLine(text, 64, line) || !readFileLine(line, name, length)) {
            return refuse(error, 400, where + "expected 'file NAME LENGTH'");
        }
        if (stageOfFile(name) < 0) {
            return refuse(error, 400,
                          where +
                              "a pack holds pack.txt, stageNN.txt, estageNN.txt and "
                              "solutions/stageNN.vmr alone");
        }
        // bundleFile returns the first match, so a second file of the same name would never be
        // seen by it.
        if (bundleFile(bundle, name)) return refuse(error, 400, where + name + " is given twice");
        // The size test guards the index, and equality fails as the LF needs a byte too: with
        // 'abc' and an LF left, 3 passes and 4 does not. The bytes may hold LFs themselves, since
        // the length alone ends a file.
        if (length >= text.size() || text[length] != '\n') {
            return refuse(error, 400,
                          where + name + " is not " + std::to_string(length) +
                              " bytes followed by a line's end");
        }
        bundle.files.push_back(BundleFile{name, std::string(text.substr(0, length))});
        text.remove_prefix(length + 1);
    }
    const BundleFile* packFile = bundleFile(bundle, "pack.txt");
    if (!packFile) return refuse(error, 422, "the pack has no pack.txt");
    PackError packError;
    if (!readPackFile(packFile->bytes, bundle.info, packError)) {
        return refuse(error, 422, describe(packError));
    }
    return wholePack(bundle, error);
}

std::string packBundleText(const std::vector<BundleFile>& files) {
    std::string text = std::string(PackBundleHeader) + "\n";
    for (const BundleFile& file : files) {
        text += "file " + file.name + " " + std::to_string(file.bytes.size()) + "\n" + file.bytes +
                "\n";
    }
    return text;
}

bool writePackFiles(const PackBundle& bundle, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code problem;
    fs::create_directories(fs::path(folder) / "solutions", problem);
    if (problem) return false;
    for (const BundleFile& file : bundle.files) {
        std::ofstream out(fs::path(folder) / file.name, std::ios::binary);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        // A failed open or write leaves the stream failed, so this one test catches them as well
        // as a failed flush, which the destructor would hide.
        if (!out.flush()) return false;
    }
    return true;
}
