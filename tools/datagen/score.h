// A tune or a sound effect as a person writes it: a few voices of a small
// chip synthesizer and their notes in a compact text.
//
//   tempo 132                      quarter notes per minute
//   loop                           the end runs straight into the start
//   voice lead pulse duty=0.25 gain=0.5 attack=0.01 decay=0.2 sustain=0.6
//         release=0.1 vibrato=12 rate=5.5 delay=0.25 echo=0.3 gate=0.9 sweep=0
//   lead: o5 l8 e g a >c< b4 a g | [e f g a]2
//
// Notes: c d e f g a b, then + or - for sharp or flat, a length (1 whole,
// 2 half, 4 quarter, 8, 16, 32) and dots; r is a rest; ^ with a length holds
// the note before longer. o sets the octave, > and < step it, l sets the
// length used when a note gives none, v the volume (0..15). [ ... ]n plays
// its content n times. | only helps the eye. A voice of kind `drums` plays
// k (kick), s (snare), h (closed hat) and o (open hat) instead of notes.
#pragma once

#include <string>
#include <vector>

struct VoiceSetup {
    enum class Kind { Pulse, Triangle, Noise, Drums };
    Kind kind = Kind::Pulse;
    double duty = 0.5;  // pulse: part of the period that is high
    double gain = 0.5;
    double attack = 0.005;  // seconds
    double decay = 0.1;     // seconds, down to `sustain`
    double sustain = 0.7;   // level held while the note is on
    double release = 0.05;  // seconds after the note ends
    double vibrato = 0;     // depth in cents
    double rate = 5.5;      // vibrato speed in Hz
    double delay = 0.2;     // seconds before the vibrato sets in
    double echo = 0;        // level of the repeat after three eighths
    double gate = 0.9;      // part of a note's length that it sounds
    double sweep = 0;       // semitones the pitch glides over each note
};

struct Note {
    double start = 0;   // beats from the start of the piece
    double length = 0;  // beats
    int pitch = 60;     // MIDI note number; for drums the instrument letter
    double volume = 1;  // 0..1
};

struct Voice {
    std::string name;
    VoiceSetup setup;
    std::vector<Note> notes;
};

struct Score {
    double tempo = 120;
    bool loop = false;
    double loudness = -17;  // wanted RMS level in dBFS
    double beats = 0;       // the length of the piece: its longest voice
    std::vector<Voice> voices;

    double secondsPerBeat() const { return 60.0 / tempo; }
};

// Reads a score file; false (with a message on stderr) when it is missing or
// malformed.
bool readScore(const std::string& path, Score& score);
