#include "tools/datagen/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double Pi = 3.14159265358979323846;

double frequencyOf(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12); }

// Attack, decay to the sustain level while the note is held, then release.
double envelope(const VoiceSetup& v, double t, double held) {
    auto level = [&v](double at) {
        if (at < v.attack) return at / v.attack;
        if (at < v.attack + v.decay) return 1 - (1 - v.sustain) * (at - v.attack) / v.decay;
        return v.sustain;
    };
    if (t < held) return level(t);
    if (v.release <= 0 || t > held + v.release) return 0;
    return level(held) * (1 - (t - held) / v.release);
}

// The step a naive pulse makes at a phase wrap, smoothed over one sample
// either side so that high notes do not alias into a hiss.
double polyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// A 15-bit shift register, the chip way to make noise.
struct NoiseRegister {
    uint32_t bits = 1;
    double value() const { return (bits & 1) ? 1.0 : -1.0; }
    void clock() {
        const uint32_t feedback = (bits ^ (bits >> 1)) & 1;
        bits = (bits >> 1) | (feedback << 14);
    }
};

struct Mixer {
    std::vector<double>& out;
    bool loop;
    void add(long index, double sample) {
        const long size = static_cast<long>(out.size());
        if (loop) index %= size;
        if (index >= 0 && index < size) out[index] += sample;
    }
};

void playTone(Mixer& mix, const VoiceSetup& v, const Note& note, long first, double held,
              double level) {
    const double base = frequencyOf(note.pitch);
    const long count = static_cast<long>((held + v.release) * SampleRate);
    double phase = 0;
    NoiseRegister noise;
    double noiseClock = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        double cents = 0;
        if (v.vibrato > 0 && t > v.delay)
            cents = v.vibrato * std::sin(2 * Pi * v.rate * (t - v.delay));
        const double glide = v.sweep * std::min(t / held, 1.0);
        const double f = base * std::pow(2.0, glide / 12 + cents / 1200);
        const double step = f / SampleRate;
        double sample = 0;
        switch (v.kind) {
        case VoiceSetup::Kind::Pulse:
            sample = (phase < v.duty ? 1.0 : -1.0) + polyBlep(phase, step) -
                     polyBlep(std::fmod(phase + 1 - v.duty, 1.0), step) - (2 * v.duty - 1);
            break;
        case VoiceSetup::Kind::Triangle:
            sample = 4 * std::fabs(phase - 0.5) - 1;
            break;
        case VoiceSetup::Kind::Noise:
            // The register is clocked at sixteen times the note's frequency.
            noiseClock += 16 * step;
            while (noiseClock >= 1) {
                noise.clock();
                noiseClock -= 1;
            }
            sample = noise.value();
            break;
        case VoiceSetup::Kind::Drums:
            break;
        }
        phase += step;
        phase -= std::floor(phase);
        mix.add(first + i, sample * envelope(v, t, held) * level);
    }
}

// Kick: a falling sine thump. Snare: a noise burst over a short tone. Hats:
// bright noise, short or ringing.
void playDrum(Mixer& mix, char drum, long first, double level) {
    NoiseRegister noise;
    double previous = 0;
    double phase = 0;
    const double ring = drum == 'k' ? 0.22 : drum == 's' ? 0.16 : drum == 'h' ? 0.045 : 0.3;
    const long count = static_cast<long>(ring * SampleRate);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double fade = 1 - t / ring;
        noise.clock();
        const double white = noise.value();
        double sample = 0;
        if (drum == 'k') {
            phase += (45 + 120 * std::exp(-t * 30)) / SampleRate;
            sample = std::sin(2 * Pi * phase) * std::exp(-t * 14) * fade;
        } else if (drum == 's') {
            phase += 185.0 / SampleRate;
            sample = 0.6 * white * std::exp(-t * 22) +
                     0.5 * std::sin(2 * Pi * phase) * std::exp(-t * 40);
            sample *= fade;
        } else {
            // The difference of successive noise values keeps only the top.
            sample = 0.5 * (white - previous) * std::exp(-t * (drum == 'h' ? 70 : 12)) * fade;
        }
        previous = white;
        mix.add(first + i, sample * level);
    }
}

// A gentle one-pole low-pass that takes the edge off the pulse voices'
// highest harmonics. A looped piece is filtered as it sounds when repeated:
// the filter comes into the start from a first run through the whole.
void soften(std::vector<double>& out, bool loop) {
    const double a = 1 - std::exp(-2 * Pi * 9000.0 / SampleRate);
    double y = 0;
    if (loop)
        for (double s : out) y += a * (s - y);
    for (double& s : out) {
        y += a * (s - y);
        s = y;
    }
}

// Cuts a piece played once after its last audible sample, with a short fade
// so that it ends without a click.
void trimSilence(std::vector<double>& out) {
    double peak = 0;
    for (double s : out) peak = std::max(peak, std::fabs(s));
    size_t end = out.size();
    while (end > 0 && std::fabs(out[end - 1]) < peak * 0.002) --end;
    out.resize(end);
    const size_t fade = std::min<size_t>(end, SampleRate / 100);
    for (size_t i = 0; i < fade; ++i) out[end - 1 - i] *= static_cast<double>(i) / fade;
}

}  // namespace

std::vector<double> play(const Score& score) {
    const double beat = score.secondsPerBeat();
    const long length = static_cast<long>(std::lround(score.beats * beat * SampleRate));
    const long tail = score.loop ? 0 : static_cast<long>(4 * beat * SampleRate + SampleRate);
    std::vector<double> out(length + tail, 0.0);
    Mixer mix{out, score.loop};
    for (const Voice& voice : score.voices) {
        const VoiceSetup& v = voice.setup;
        for (const Note& note : voice.notes) {
            const long first = static_cast<long>(std::lround(note.start * beat * SampleRate));
            const double level = v.gain * note.volume;
            const double held = note.length * beat * v.gate;
            // The echo repeats the note three eighths later, twice, fading.
            const long echoStep = static_cast<long>(std::lround(1.5 * beat * SampleRate));
            double echoLevel = 1;
            for (int repeat = 0; repeat < (v.echo > 0 ? 3 : 1); ++repeat) {
                if (v.kind == VoiceSetup::Kind::Drums)
                    playDrum(mix, static_cast<char>(note.pitch), first + repeat * echoStep,
                             level * echoLevel);
                else
                    playTone(mix, v, note, first + repeat * echoStep, held, level * echoLevel);
                echoLevel *= v.echo;
            }
        }
    }
    soften(out, score.loop);
    if (!score.loop) trimSilence(out);
    return out;
}
