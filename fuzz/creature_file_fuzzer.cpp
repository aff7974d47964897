// The creature file: the input loaded as a stage's creatures and pickups,
// reset after a miss and drawn. The counts must stay within the slots.
#include <cstdlib>
#include <vector>

#include "fuzz/input_file.h"
#include "game/creatures/creatures.h"
#include "game/timing_and_layout.h"
#include "platform/headless.h"

// A fresh headless platform, as the tests start from.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    headless::reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The sheets and sounds are missing here: every handle is -1.
    static Creatures creatures = [] {
        Creatures fresh{};
        fresh.construct();
        return fresh;
    }();
    creatures.fileNames[0] = fuzz::inputFile(std::vector<uint8_t>(data, data + size));
    creatures.loadStage(0);
    if (creatures.count < 0 || creatures.count > MaxCreatures || creatures.pickupCount < 0 ||
        creatures.pickupCount > MaxPickups || creatures.reserve < StageVesks - MaxCreatures)
        std::abort();
    creatures.resetAfterMiss();
    creatures.drawCreatures();
    return 0;
}
