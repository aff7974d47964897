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

void noteEvent(void* context, GameEvent event) {
    Autoplayer& a = *static_cast<Autoplayer*>(context);
    StageRecord* record = currentRecord(a);
    // A miss and a stage clear both start the next Play from an idle flash.
    a.lastFlashState = FlashIdle;
    switch (event) {
    case GameEvent::StageClear:
        if (record != nullptr) {
            record->cleared = true;
        }
        a.stopped = a.length == RunLength::OneStage;
        break;
    case GameEvent::Miss:
        if (record != nullptr) {
            record->misses += 1;
        }
        break;
    case GameEvent::Ending:
        a.report.reachedEnding = true;
        break;
    case GameEvent::GameOver:
        a.report.gameOver = true;
        a.stopped = a.length == RunLength::OneStage;
        break;
    }
}

bool wantsMore(void* context) { return !static_cast<Autoplayer*>(context)->stopped; }

}  // namespace

Autoplayer makeAutoplayer(RunLength length, int firstStage) {
    Autoplayer a{};
    a.length = length;
    a.firstStage = firstStage;
    a.lastFlashState = FlashIdle;
    return a;
}

GameHooks hooksFor(Autoplayer& autoplayer) {
    return GameHooks{&autoplayer, notePlayFrame, noteEvent, wantsMore};
}

int padFor(Autoplayer& a) {
    // Only the Title and Play read the pad. The Title comes before the first
    // Play frame and again after the End of game.
    if (a.report.gameOver) {
        a.report.backAtTitle = true;
        return 0;
    }
    if (a.player == nullptr) {
        return platform::PadStart;
    }
    return choosePad(*a.player, *a.creatures, *a.map);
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
