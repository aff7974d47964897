/*
 * Writes the autoplayer's results as text on a stream that the caller opens and closes.
 * printReport passes each begun stage to printRecord and then adds how the run ended, while
 * printCheck works apart from them on one checked stage.
 */
#include "tools/autoplay/report_print.h"

namespace autoplay {

void printRecord(std::FILE* out, const StageRecord& record) {
    std::fprintf(out, "stage %d: %s  frames %d  catches %d  misses %d  flashes %d  time left %d\n",
                 record.stage, record.cleared ? "cleared" : "not cleared", record.frames,
                 record.catches, record.misses, record.flashes, record.timeLeft);
}

void printReport(std::FILE* out, const RunReport& report) {
    // Only the first stagesBegun entries are read; at 0 no stage line appears.
    for (int i = 0; i < report.stagesBegun; ++i) {
        printRecord(out, report.stages[i]);
    }
    // The three tests are independent, so one run can print more than one of these lines.
    if (report.reachedEnding) std::fprintf(out, "reached the ending\n");
    if (report.gameOver) std::fprintf(out, "end of game\n");
    if (report.backAtTitle) std::fprintf(out, "back at the title\n");
}

void printCheck(std::FILE* out, int stage, const StageReport& report, const std::string& mazeName,
                const std::string& creatureName) {
    int cutOff = 0;
    // Each nonzero region value counts as one cut-off tile: 0, 2, 0, 1 gives 2.
    for (const int32_t region : report.region) cutOff += region != 0 ? 1 : 0;
    const auto found = [&](FaultKind kind) { return report.found[static_cast<int>(kind)]; };
    std::fprintf(out,
                 "stage %d: %s  vesks %d  mirels %d  pickups %d  start %s  unreachable %d  "
                 "walls without image %d  homes on walls %d  pickups on walls %d\n",
                 stage, isBroken(report) ? "NOT PLAYABLE" : "playable", report.vesks, report.mirels,
                 report.pickups, found(FaultKind::StartNotFloor) ? "wall" : "floor", cutOff,
                 found(FaultKind::WallValue), found(FaultKind::CreatureOnWall),
                 found(FaultKind::PickupOnWall));
    // With fputs, a % in a file name is printed as it stands and not read as a format.
    std::fputs(describeFaults(report, mazeName, creatureName).c_str(), out);
}

}  // namespace autoplay
