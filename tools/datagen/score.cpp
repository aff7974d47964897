/*
 * Reads a tune from its text form into a Score of voices with timed notes. readScore goes through
 * the file line by line, setting tempo, loop and loudness, collecting the voices and gathering
 * note text by voice name. Only after the last line does readNotes turn that text into notes:
 * expandRepeats first unrolls the bracketed repeats, then a Reader steps through the result while
 * a cursor counts beats. An error is printed with its place and makes readScore return false, with
 * the score possibly part filled.
 */
#include "tools/datagen/score.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The result is always false, so that a caller can report and fail in one return statement.
bool complain(const std::string& where, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), why.c_str());
    return false;
}

// Takes one key=value word such as duty=0.25. An unknown key or text left over after the number is
// refused, and the setup then stays as it was.
bool setOption(VoiceSetup& setup, const std::string& option) {
    const size_t equals = option.find('=');
    if (equals == std::string::npos) return false;
    const std::string key = option.substr(0, equals);
    char* end = nullptr;
    const double value = std::strtod(option.c_str() + equals + 1, &end);
    if (*end != '\0') return false;
    const std::map<std::string, double*> fields{
        {"duty", &setup.duty},       {"gain", &setup.gain},       {"attack", &setup.attack},
        {"decay", &setup.decay},     {"sustain", &setup.sustain}, {"release", &setup.release},
        {"vibrato", &setup.vibrato}, {"rate", &setup.rate},       {"delay", &setup.delay},
        {"echo", &setup.echo},       {"gate", &setup.gate},       {"sweep", &setup.sweep}};
    const auto field = fields.find(key);
    if (field == fields.end()) return false;
    *field->second = value;
    return true;
}

// Writes out every [ ... ]n, innermost first.
bool expandRepeats(std::string& text) {
    // The first ] and the nearest [ before it enclose no other bracket, so each pass removes
    // exactly one pair and the loop ends. In "[a [b]3 c]2" the b is written out three times first,
    // then the whole twice.
    for (;;) {
        const size_t close = text.find(']');
        if (close == std::string::npos) return text.find('[') == std::string::npos;
        const size_t open = text.rfind('[', close);
        if (open == std::string::npos) return false;
        size_t end = close + 1;
        int times = 0;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            times = times * 10 + (text[end++] - '0');
        // A missing count, or a count of 0, means twice.
        if (times == 0) times = 2;
        std::string body = text.substr(open + 1, close - open - 1), repeated;
        // The spaces keep copies apart; otherwise a digit or dot that opens the body would attach
        // to the note ending the copy before.
        for (int i = 0; i < times; ++i) repeated += " " + body + " ";
        text.replace(open, end - open, repeated);
    }
}

// Holds a reference, so the text must outlive the reader and stay unchanged while it is read.
struct Reader {
    const std::string& text;
    size_t at = 0;

    bool more() {
        while (at < text.size() &&
               (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '|'))
            ++at;
        return at < text.size();
    }
    // Doesn't skip spaces: a number counts only when it directly follows its command, so "c 4"
    // fails at the 4.
    int number(int otherwise) {
        if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
            return otherwise;
        int value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
            value = value * 10 + (text[at++] - '0');
        return value;
    }
    // A length in beats: a note value and its dots, or `fallback`.
    double length(double fallback) {
        // A beat is a quarter note, so 8 gives 0.5. Each dot adds half of what was added before:
        // "4." is 1 + 0.5 = 1.5 beats and "2.." is 2 + 1 + 0.5 = 3.5.
        const int value = number(0);
        double beats = value > 0 ? 4.0 / value : fallback;
        double dot = beats / 2;
        while (at < text.size() && text[at] == '.') {
            beats += dot;
            dot /= 2;
            ++at;
        }
        return beats;
    }
};

bool readNotes(const std::string& where, std::string text, Voice& voice, double& beats) {
    if (!expandRepeats(text)) return complain(where, "unbalanced [ ]");
    Reader in{text};
    int octave = 4;
    double defaultLength = 1;
    double volume = 12.0 / 15;
    double cursor = 0;
    const bool drums = voice.setup.kind == VoiceSetup::Kind::Drums;
    static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    while (in.more()) {
        const char c = text[in.at++];
        if (drums && (c == 'k' || c == 's' || c == 'h' || c == 'o')) {
            // 'o' is the open hat here; drums have no octaves.
            const double beatsLong = in.length(defaultLength);
            // The drum's letter is stored where a pitched note has its pitch.
            voice.notes.push_back(Note{cursor, beatsLong, c, volume});
            cursor += beatsLong;
        } else if (c == 'o') {
            octave = in.number(octave);
        } else if (c == '>') {
            ++octave;
        } else if (c == '<') {
            --octave;
        } else if (c == 'l') {
            defaultLength = in.length(defaultLength);
        } else if (c == 'v') {
            volume = in.number(12) / 15.0;
        } else if (c == 'r') {
            cursor += in.length(defaultLength);
        } else if (c == '^') {
            // A tie lengthens the last note instead of starting one: "c4^8" is a single note of
            // 1.5 beats.
            if (voice.notes.empty()) return complain(where, "^ with no note before it");
            const double extra = in.length(defaultLength);
            voice.notes.back().length += extra;
            cursor += extra;
        } else if (!drums && c >= 'a' && c <= 'g') {
            // Counts semitones as MIDI does: in octave 4, c is 12 * 5 + 0 = 60 and a is 69. Signs
            // add up, so "c++" gives 62.
            int pitch = 12 * (octave + 1) + semitone[c - 'a'];
            while (in.at < text.size() && (text[in.at] == '+' || text[in.at] == '-'))
                pitch += text[in.at++] == '-' ? -1 : 1;
            const double beatsLong = in.length(defaultLength);
            voice.notes.push_back(Note{cursor, beatsLong, pitch, volume});
            cursor += beatsLong;
        } else {
            // The position counts in the text after repeats were written out, not in the file.
            return complain(where,
                            std::string("unexpected '") + c + "' at " + std::to_string(in.at));
        }
    }
    // The cursor also counts rests, so a rest at the end lengthens the voice.
    beats = cursor;
    return true;
}

}  // namespace

bool readScore(const std::string& path, Score& score) {
    std::ifstream in(path);
    if (!in) return complain(path, "cannot read");
    std::map<std::string, std::string> notes;  // by voice, in the order written
    std::string line;
    while (std::getline(in, line)) {
        // Without a # find returns npos, and substr then keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword)) continue;
        if (keyword == "tempo") {
            if (!(words >> score.tempo) || score.tempo <= 0) return complain(path, "bad tempo");
        } else if (keyword == "loop") {
            score.loop = true;
        } else if (keyword == "loudness") {
            if (!(words >> score.loudness)) return complain(path, "bad loudness");
        } else if (keyword == "voice") {
            Voice voice;
            std::string kind, option;
            words >> voice.name >> kind;
            const std::map<std::string, VoiceSetup::Kind> kinds{
                {"pulse", VoiceSetup::Kind::Pulse},
                {"triangle", VoiceSetup::Kind::Triangle},
                {"noise", VoiceSetup::Kind::Noise},
                {"drums", VoiceSetup::Kind::Drums}};
            if (!kinds.count(kind)) return complain(path, "unknown voice kind " + kind);
            voice.setup.kind = kinds.at(kind);
            while (words >> option)
                if (!setOption(voice.setup, option))
                    return complain(path, voice.name + ": bad option " + option);
            score.voices.push_back(voice);
        } else if (keyword.back() == ':') {
            // Several lines for one voice are joined in file order, and the added space keeps the
            // end of one from running into the next.
            std::string& voiceNotes = notes[keyword.substr(0, keyword.size() - 1)];
            voiceNotes += ' ';
            voiceNotes.append(line, line.find(':') + 1);
        } else {
            return complain(path, "unknown line: " + line);
        }
    }
    // Notes are read after the whole file, so they may stand above their voice line; readNotes
    // also needs the voice's kind to tell drum letters from pitches.
    for (Voice& voice : score.voices) {
        double beats = 0;
        if (!readNotes(path + ": " + voice.name, notes[voice.name], voice, beats)) return false;
        // The longest voice sets the length of the score.
        if (beats > score.beats) score.beats = beats;
        // Names still in the map after the loop belong to no declared voice, which catches a
        // misspelt label.
        notes.erase(voice.name);
    }
    if (!notes.empty()) return complain(path, "notes for an unknown voice " + notes.begin()->first);
    if (score.beats <= 0) return complain(path, "no notes");
    return true;
}
