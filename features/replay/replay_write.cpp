/*
 * Turns a Replay into the text of a replay file: header lines, then the pad bits as runs with
 * check lines between them, then the end line. replayText puts it together from top to bottom, and
 * each check cuts the runs, so that its line stands straight after the frames before it. endLine
 * leaves out the line break, as it also serves outside the file.
 */
#include <cinttypes>
#include <cstdio>

#include "features/replay/replay_file.h"

namespace {

std::string hex64(uint64_t value) {
    // Sixteen digits and the closing null; leading zeros keep the width fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

std::string hex32(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08" PRIx32, value);
    return text;
}

std::string checkLine(const ReplayCheck& check) {
    std::string line = "check " + std::to_string(check.frame) + " " + hex64(check.hash);
    // Name and value are paired by index, so StateSummaryNames has to keep the order summaryField
    // counts in.
    for (int i = 0; i < StateSummaryFields; ++i) {
        line += std::string(" ") + StateSummaryNames[i] + "=" +
                std::to_string(summaryField(check.summary, i));
    }
    return line + "\n";
}

constexpr size_t RunsPerLine = 16;

// The pad bits of frames [from, to) as run lines: "pads BITS*COUNT ...".
void appendRuns(std::string& text, const std::vector<uint8_t>& pads, size_t from, size_t to) {
    size_t runs = 0;
    // Pads 0 0 0 4 4 become "pads 0*3 4*2". `to` must not go past the end of pads; an empty range
    // writes nothing.
    for (size_t frame = from; frame < to;) {
        size_t next = frame + 1;
        while (next < to && pads[next] == pads[frame]) ++next;
        text += runs == 0 ? "pads" : "";
        // Appended in steps: GCC 12 warns falsely (-Wrestrict) on " " + to_string.
        text += ' ';
        text += std::to_string(pads[frame]);
        text += '*';
        text += std::to_string(next - frame);
        // A full line is closed here and a part-filled one after the loop, so exactly 16 runs
        // leave no blank line behind.
        if (++runs == RunsPerLine) {
            text += "\n";
            runs = 0;
        }
        frame = next;
    }
    if (runs != 0) text += "\n";
}

}  // namespace

const char* resultName(ReplayResult result) {
    switch (result) {
    case ReplayResult::Won:
        return "won";
    case ReplayResult::Lost:
        return "lost";
    case ReplayResult::Quit:
        return "quit";
    }
    return "quit";
}

const char* stageFileName(int index) {
    // Indexes from StageCount on go into the creature files, StageCount itself being the first of
    // them.
    const char* path = index < data_files::StageCount
                           ? data_files::StageFiles[index]
                           : data_files::CreatureFiles[index - data_files::StageCount];
    return path + 5;  // past "data/"
}

std::string endLine(const ReplayEnd& end) {
    return "end " + std::to_string(end.frames) + " " + resultName(end.result) +
           " score=" + std::to_string(end.score) + " stage=" + std::to_string(end.stage) +
           " lives=" + std::to_string(end.lives) + " hash=" + hex64(end.hash);
}

std::string hashText(uint64_t hash) { return hex64(hash); }

std::string replayText(const Replay& replay) {
    std::string text = "vesk-mirel-replay ";
    // A pack decides first: its replay is a 3 whether or not it also has a starting high score.
    text += !replay.pack.empty() ? "3\n" : replay.startHighScore != 0 ? "2\n" : "1\n";
    text += "game " + replay.gameVersion + "\n";
    text += "rules " + std::to_string(replay.rules) + "\n";
    text += "stages";
    for (const uint32_t hash : replay.stageHashes) text.append(" ").append(hex32(hash));
    if (!replay.pack.empty()) text += "\npack " + hex64(replay.packHash) + " " + replay.pack;
    text += "\nstart " + std::to_string(replay.startStage);
    if (replay.startHighScore != 0) text += " high=" + std::to_string(replay.startHighScore);
    text += "\n";
    size_t from = 0;
    // Checks must come in rising frame order and within pads. With checks at 600 and 1200 of 1500
    // frames the runs cover [0, 600), [600, 1200) and, after the loop, [1200, 1500); a run across
    // a check is split in two.
    for (const ReplayCheck& check : replay.checks) {
        const size_t to = static_cast<size_t>(check.frame);
        appendRuns(text, replay.pads, from, to);
        text += checkLine(check);
        from = to;
    }
    appendRuns(text, replay.pads, from, replay.pads.size());
    text += endLine(replay.end) + "\n";
    return text;
}
