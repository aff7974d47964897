// The stage checker: the input read as a maze file and as a creature file,
// and every fault it finds described; faults stay within their array and
// each place within the input.
#include <cstdint>
#include <cstdlib>

#include "features/stage_check/stage_faults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const StageFileText text{true, reinterpret_cast<const char*>(data), size};
    static StageReport report;
    checkStageFiles(text, text, report);
    if (report.faultCount < 0 || report.faultCount > MaxReportedFaults) std::abort();
    for (int i = 0; i < report.faultCount; ++i) {
        const StageFault& fault = report.faults[i];
        if (fault.place.line < 0 || static_cast<size_t>(fault.place.line) > size + 1) std::abort();
    }
    if (describeFaults(report, "stage.txt", "estage.txt").empty() != !isBroken(report)) {
        std::abort();
    }
    return 0;
}
