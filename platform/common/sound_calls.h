// Lets a backend watch the game's play and stop calls (the headless backend
// keeps a log of them for tests).
#pragma once

namespace platform::common {

enum class SoundCallKind { PlayOnce, PlayLoop, Stop };
using SoundCallWatcher = void (*)(int handle, SoundCallKind kind);

void watchSoundCalls(SoundCallWatcher watcher);
// Tells the watcher, if there is one, of a call.
void reportSoundCall(int handle, SoundCallKind kind);

}  // namespace platform::common
