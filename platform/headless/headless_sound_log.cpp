// The log of the game's play and stop calls, stamped with the virtual clock.
// Every call is logged, also those with an invalid handle.
#include "platform/common/sound_calls.h"
#include "platform/headless/headless_state.h"

namespace {

void logSoundCall(int handle, platform::common::SoundCallKind kind) {
    headless::SoundCall call = headless::SoundCall::Stop;
    if (kind == platform::common::SoundCallKind::PlayOnce) call = headless::SoundCall::PlayOnce;
    if (kind == platform::common::SoundCallKind::PlayLoop) call = headless::SoundCall::PlayLoop;
    headless::internal::state().soundLog.push_back({headless::clock(), handle, call});
}

// Watching starts with the program; it is linked whenever the log is read.
[[maybe_unused]] const bool watching = (platform::common::watchSoundCalls(logSoundCall), true);

}  // namespace

const std::vector<headless::SoundEvent>& headless::soundLog() { return internal::state().soundLog; }

void headless::clearSoundLog() { internal::state().soundLog.clear(); }
