/*
 * Follows a headless run through three kinds of notice and picks the frames to save. A phase
 * change restarts the flip count, flips choose the shots of the still phases, and Play frames are
 * searched for events on the field. Each choice ends in saveOnce, whose flags in the shared
 * Moments let a condition hold for many frames and still give one picture.
 */
#include "tools/screens/screen_moments.h"

#include <cstdio>

#include "platform/headless.h"

namespace screens {
namespace {

// The values index Moments::saved, which has room for 16; the 13 here fit, and more than three new
// ones need a larger array.
enum Moment {
    TitleShot,
    IntroShot,
    PlayShot,
    BurstShot,
    StunShot,
    BlinkShot,
    FusingShot,
    HunterShot,
    ReviveShot,
    MissShot,
    ClearShot,
    EndingShot,
    GameOverShot,
};

bool anyCreatureIn(const Creatures& creatures, CreatureState state) {
    for (int i = 0; i < creatures.count; ++i)
        if (creatures.state[i] == state) return true;
    return false;
}

// A reviving vesk is shown in the last 30 frames of its wait: halfway.
bool veskComingOut(const Creatures& creatures) {
    for (int i = 0; i < creatures.count; ++i)
        if (creatures.state[i] == Reviving && creatures.timer[i] > RevivalFrames - 15) return true;
    return false;
}

}  // namespace

void saveOnce(Moments& moments, int moment, const char* name) {
    if (moments.saved[moment]) return;
    // Set before saving, so a folder that cannot be written gives one message per moment and not
    // one per frame.
    moments.saved[moment] = true;
    const std::string path = moments.folder + "/" + name + ".png";
    if (!headless::saveScreenshot(path.c_str()))
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

void notePhase(Moments& moments, Phase phase) {
    moments.phase = phase;
    moments.framesInPhase = 0;
}

void noteFlip(Moments& moments) {
    ++moments.framesInPhase;
    // An exact match gives each phase one chance per visit: a phase left before its 20th flip gets
    // no picture then. The Title is safe from this in the screens tool, whose pad stays still
    // until flip 30.
    if (moments.framesInPhase != 20) return;
    switch (moments.phase) {
    case Phase::Title:
        saveOnce(moments, TitleShot, "title");
        break;
    case Phase::StageIntro:
        saveOnce(moments, IntroShot, "intro");
        break;
    case Phase::Miss:
        saveOnce(moments, MissShot, "miss");
        break;
    case Phase::StageClear:
        saveOnce(moments, ClearShot, "clear");
        break;
    case Phase::Ending:
        saveOnce(moments, EndingShot, "ending");
        break;
    case Phase::EndOfGame:
        saveOnce(moments, GameOverShot, "gameover");
        break;
    case Phase::Play:
    case Phase::Settings:  // only opened by the S key, which no tool presses
    case Phase::Records:   // shown by its own test, not by the tour of a game
    case Phase::Editor:    // the tool plays pad bits alone: the editor's key is never held
    case Phase::Quit:
        break;
    }
}

void notePlayFrame(Moments& moments, const PlayFrameView& view) {
    ++moments.playFrames;
    const Creatures& creatures = view.creatures;
    // Counts over all stages of the run, so this is the 90th Play frame altogether, even if a
    // phase change came between.
    if (moments.playFrames == 90) saveOnce(moments, PlayShot, "play");
    // True for a stretch of frames; the first of them is the one saved.
    if (creatures.flashState == FlashBurst && creatures.flashCounter >= 192)
        saveOnce(moments, BurstShot, "flash_burst");
    if (creatures.flashState == FlashStun && creatures.flashCounter == 40)
        saveOnce(moments, StunShot, "fainted");
    if (creatures.flashState == FlashStun && creatures.flashCounter >= FaintBlinkFrom &&
        creatures.animTick < FirstBlinkTick)
        saveOnce(moments, BlinkShot, "fainted_waking");
    if (anyCreatureIn(creatures, Fusing)) saveOnce(moments, FusingShot, "fusing");
    if (anyCreatureIn(creatures, Fused)) saveOnce(moments, HunterShot, "hunter");
    if (veskComingOut(creatures)) saveOnce(moments, ReviveShot, "vesk_coming_out");
}

}  // namespace screens
