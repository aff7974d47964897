/*
 * Passes play and stop calls to one watcher; a new one replaces the last, and nullptr ends the
 * reports.
 */
#include "platform/common/sound_calls.h"

namespace {
platform::common::SoundCallWatcher watcher = nullptr;
}

void platform::common::watchSoundCalls(SoundCallWatcher newWatcher) { watcher = newWatcher; }

void platform::common::reportSoundCall(int handle, SoundCallKind kind) {
    if (watcher) watcher(handle, kind);
}
