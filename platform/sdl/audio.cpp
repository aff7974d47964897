// Sound output on SDL: the shared mixer feeds an audio device of 44.1 kHz
// stereo 16-bit from its callback. With no device the game runs silently and
// the sounds are moved on by the game's clock, so that a phase that lasts
// while a sound plays lasts just as long. A clock of rate 0 silences the
// device the same way; one of rate 2 to 4 has the device play that many
// mixed frames for each it sounds, as a tape played faster.
//
// The audio thread must never mix from state that is being freed. The game
// closes the device before it releases its sounds; a program that ends
// through exit() instead (as Xlib's handler does when the display goes
// away) runs the static destructors while the device still plays, so the
// device is also silenced by a handler that exit() runs before them. The
// signals that end the game otherwise either become a quit (SDL turns
// SIGINT and SIGTERM into one) or end the process without running any code.
#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "platform/core.h"
#include "platform/sdl/sdl_backend.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web_page.h"
#endif

namespace platform::sdl {
namespace {

constexpr int DeviceFrames = 1024;  // about 23 ms of latency
constexpr int MaxDeviceRate = 4;
constexpr int FasterChunkFrames = 256;

struct SilentClock {
    bool running = false;
    Uint64 startMs = 0;
    int64_t framesAdvanced = 0;
};

SDL_AudioDeviceID device = 0;
SilentClock silentClock;
std::atomic<int> deviceRate{1};  // mixed frames per frame sounded

// Faster than 1: of every `rate` frames mixed, the first is sounded.
void SDLCALL mixIntoDevice(void*, Uint8* stream, int bytes) {
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    const int frames = bytes / 4;
    const int rate = deviceRate.load();
    if (rate == 1) {
        core::mixerRender(out, frames);
        return;
    }
    static int16_t mixed[FasterChunkFrames * MaxDeviceRate * 2];
    for (int done = 0; done < frames; done += FasterChunkFrames) {
        const int count = SDL_min(FasterChunkFrames, frames - done);
        core::mixerRender(mixed, count * rate);
        for (int i = 0; i < count; ++i) {
            out[(done + i) * 2] = mixed[i * rate * 2];
            out[(done + i) * 2 + 1] = mixed[i * rate * 2 + 1];
        }
    }
}

// No device, or a clock of rate 0: the sounds follow the silent clock.
bool silent() { return device == 0 || clockRate() == 0; }

// After SDL_PauseAudioDevice returns, the callback does not run again: SDL
// calls it under the same lock. Registered after the mixer's state was made,
// this runs before that state's destructors.
void silenceAtExit() {
    if (device != 0) {
        SDL_PauseAudioDevice(device, 1);
    }
}

void startSilentClock() {
    silentClock.running = true;
    silentClock.startMs = gameTicks();
    silentClock.framesAdvanced = 0;
}

// Moves the sounds on by the game's time since the silent clock started.
void moveSilentSounds() {
    if (!silentClock.running) {
        return;
    }
    const auto elapsedMs = static_cast<int64_t>(gameTicks() - silentClock.startMs);
    const int64_t due = elapsedMs * core::MixRate / 1000;
    for (int64_t frames = due - silentClock.framesAdvanced; frames > 0; frames -= INT32_MAX) {
        core::mixerAdvance(static_cast<int>(SDL_min(frames, int64_t{INT32_MAX})));
    }
    silentClock.framesAdvanced = due;
}

}  // namespace

void openAudio() {
    [[maybe_unused]] static const bool silencedAtExit = std::atexit(silenceAtExit) == 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = core::MixRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = DeviceFrames;
        wanted.callback = mixIntoDevice;
        SDL_AudioSpec obtained;
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    }
    deviceRate = SDL_max(clockRate(), 1);
    if (silent()) {
        startSilentClock();
    } else {
        SDL_PauseAudioDevice(device, 0);
    }
}

void closeAudio() {
    if (device != 0) {
#ifdef __EMSCRIPTEN__
        web::detachAudioNode();  // Web hook: no callback after the close
#endif
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    silentClock = SilentClock{};
}

bool audioHeard() { return device != 0; }

void pauseAudio(bool paused) {
    if (!silent()) {
        SDL_PauseAudioDevice(device, paused ? 1 : 0);
    } else if (paused) {
        advanceSilentSounds();
        silentClock.running = false;
    } else {
        startSilentClock();
    }
}

void advanceSilentSounds() {
    if (silent()) {
        moveSilentSounds();
    }
}

void audioClockRateChanged(int before, int rate) {
    if (device == 0) {
        moveSilentSounds();  // up to the change; then on at the new rate
        return;
    }
    if (rate == 0) {
        SDL_PauseAudioDevice(device, 1);
        startSilentClock();
    } else {
        deviceRate = rate;
        if (before == 0) {
            moveSilentSounds();
            silentClock.running = false;
            SDL_PauseAudioDevice(device, 0);
        }
    }
}

}  // namespace platform::sdl

namespace platform::core {

void lockAudio() {
    if (sdl::device != 0) {
        SDL_LockAudioDevice(sdl::device);
    }
}

void unlockAudio() {
    if (sdl::device != 0) {
        SDL_UnlockAudioDevice(sdl::device);
    }
}

}  // namespace platform::core
