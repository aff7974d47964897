#include "tools/autoplay/autoplayer.h"

#include "platform/platform.h"
#include "tools/autoplay/autoplay_policy.h"

namespace autoplay {
namespace {

void notePlayFrame(void* context, const PlayFrameView& view) {
    Autoplayer& a = *static_cast<Autoplayer*>(context);
    a.player = &view.player;
    a.creatures = &view.creatures;
    a.map = &view.map;
    a.panel = &view.panel;
    StageRecord* record = currentRecord(a);
    if (record == nullptr) {
        return;
    }
    record->frames += 1;
    if (view.result == ContactCatch || view.result == ContactLastCatch) {
        record->catches += 1;
    }
    if (a.lastFlashState == FlashIdle && view.creatures.flashState == FlashBurst) {
        record->flashes += 1;
    }
    a.lastFlashState = view.creatures.flashState;
    record->timeLeft = view.panel.time;
}

void notePhase(void* context, Phase phase) {
    Autoplayer& a = *static_cast<Autoplayer*>(context);
    a.phase = phase;
    // A miss and a stage clear both start the next Play from an idle flash.
    switch (phase) {
    case Phase::StageClear:
        if (StageRecord* record = currentRecord(a)) {
            record->cleared = true;
        }
        a.lastFlashState = FlashIdle;
        a.stopped = a.length == RunLength::OneStage;
        break;
    case Phase::Miss:
        if (StageRecord* record = currentRecord(a)) {
            record->misses += 1;
        }
        a.lastFlashState = FlashIdle;
        break;
    case Phase::Ending:
        a.report.reachedEnding = true;
        break;
    case Phase::EndOfGame:
        a.report.gameOver = true;
        a.stopped = a.length == RunLength::OneStage;
        break;
    case Phase::Title:
        a.report.backAtTitle = a.report.gameOver;
        break;
    case Phase::StageIntro:
    case Phase::Play:
    case Phase::Settings:  // only opened by the S key, which no tool presses
    case Phase::Records:   // the autoplayer never presses R
    case Phase::Editor:    // the autoplayer never holds the editor's key
    case Phase::Quit:
        break;
    }
}

bool wantsMore(void* context) { return !static_cast<Autoplayer*>(context)->stopped; }

// A small linear congruential generator; the same seed slips the same way.
bool slips(Autoplayer& a) {
    if (a.slipSeed == 0) return false;
    a.slipSeed = a.slipSeed * 1103515245u + 12345u;
    return (a.slipSeed >> 16) % 16 == 0;
}

}  // namespace

Autoplayer makeAutoplayer(RunLength length, int firstStage, uint32_t slipSeed) {
    Autoplayer a{};
    a.length = length;
    a.firstStage = firstStage;
    a.phase = Phase::Title;
    a.lastFlashState = FlashIdle;
    a.slipSeed = slipSeed;
    return a;
}

GameHooks hooksFor(Autoplayer& autoplayer) {
    return GameHooks{&autoplayer, notePhase, notePlayFrame, wantsMore};
}

int padFor(Autoplayer& a) {
    if (a.phase == Phase::Title) {
        return a.report.backAtTitle ? 0 : platform::PadStart;
    }
    // Play: nothing to choose from before the first frame has been shown.
    if (a.player == nullptr || a.standsStill) {
        return 0;
    }
    const int pad = choosePad(*a.player, *a.creatures, *a.map);
    return slips(a) ? 0 : pad;
}

StageRecord* currentRecord(Autoplayer& a) {
    if (a.panel == nullptr || a.panel->stage < 1 || a.panel->stage > StageCount) {
        return nullptr;
    }
    const int index = a.panel->stage - 1;
    StageRecord& record = a.report.stages[index];
    if (index >= a.report.stagesBegun) {
        a.report.stagesBegun = index + 1;
        record.stage = a.firstStage + index;
    }
    return &record;
}

}  // namespace autoplay
