// vesk_stage_check run as a user runs it, from the folder that holds the
// built data: the tool plays the stages with the pictures and sounds of
// data/ there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace stage_check_run {

inline const std::string DataHome = std::filesystem::path(VESK_DATA_DIR).parent_path().string();

inline test_support::Finished check(const std::string& program,
                                    const std::vector<std::string>& arguments) {
    std::vector<std::string> line{program};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return test_support::runProgram(line, {}, DataHome);
}

inline std::string lastLine(const test_support::Finished& run) {
    return run.lines.empty() ? std::string() : run.lines.back();
}

// Copies the installed stage 1 into `pack` and has `program` prove it by the
// search alone, as it proves it in 876 frames: the bytes of the solution it
// wrote (empty when it wrote none).
inline std::string searchAloneOnStageOne(const std::string& program,
                                         const std::filesystem::path& pack) {
    namespace fs = std::filesystem;
    fs::create_directories(pack);
    for (const char* file : {"stage01.txt", "estage01.txt"})
        fs::copy_file(fs::path(VESK_DATA_DIR) / file, pack / file);
    const test_support::Finished run =
        check(program, {"--no-autoplayer", (pack / "stage01.txt").string()});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines.empty() ? std::string() : run.lines[0],
              "stage 01: proven by the search in 876 frames, solution written to " +
                  (pack / "solutions/stage01.vmr").string());
    std::ifstream file(pack / "solutions/stage01.vmr");
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace stage_check_run
