/*
 * Drives one whole game through callbacks and turns what they see into three growing lists: Play
 * frames, events and flips. The callbacks are static functions that get the recorder back from a
 * context pointer. Events and flips store the list sizes at their moment, and these counts tie the
 * lists together: flipsAfter uses them to find the pictures that belong to an event. The run goes
 * on until carryOn returns false or the game ends by itself.
 */
#include "tests/game/game_recorder.h"

#include "app/whole_game.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace game_test {

int GameRecorder::run() {
    headless::setPadSource(&GameRecorder::readPad, this);
    headless::setFlipHook(&GameRecorder::flip, this);
    const GameHooks hooks{this, &GameRecorder::phaseBegins, &GameRecorder::playFrame,
                          &GameRecorder::carryOnHook};
    const int result = runWholeGame(WindowModeWindowed, &hooks);
    // The platform holds a pointer to this recorder, so both hooks are cleared before it can go
    // out of scope.
    headless::setPadSource(nullptr, nullptr);
    headless::setFlipHook(nullptr, nullptr);
    return result;
}

int GameRecorder::readPad(void* context) {
    GameRecorder& self = *static_cast<GameRecorder*>(context);
    if (self.phase != Phase::Title) {
        // The frame being played is not in plays yet, hence the + 1: the first Play read asks for
        // frame 1.
        return self.playPad(static_cast<int>(self.plays.size()) + 1);
    }
    ++self.titleReads;
    // titleReads counts over the whole run, while this counter restarts at each Title, so titlePad
    // sees 0 at the first read of every Title.
    return self.titlePad(self.titleReadsThisTitle++);
}

void GameRecorder::phaseBegins(void* context, Phase phase) {
    GameRecorder& self = *static_cast<GameRecorder*>(context);
    self.phase = phase;
    switch (phase) {
    case Phase::Title:
        self.titleReadsThisTitle = 0;
        break;
    case Phase::StageClear:
    case Phase::Miss:
    case Phase::Ending:
    case Phase::EndOfGame:
        // The sizes are taken before anything later is added, so flips[event.flips] is the first
        // flip after the event. The event is stored before onEvent runs, so a callback can already
        // find it.
        self.events.push_back({phase, static_cast<int>(self.plays.size()),
                               static_cast<int>(self.flips.size()), headless::clock()});
        self.onEvent(phase);
        break;
    case Phase::StageIntro:
    case Phase::Play:
    case Phase::Settings:  // only opened by the S key, which no tool presses
    case Phase::Records:   // no game event: the Title's R opens it
    case Phase::Editor:    // no recorded game presses the editor's key
    case Phase::Quit:
        break;
    }
}

void GameRecorder::playFrame(void* context, const PlayFrameView& view) {
    GameRecorder& self = *static_cast<GameRecorder*>(context);
    PlayRecord record{};
    record.frame = static_cast<int>(self.plays.size()) + 1;
    record.pad = view.pad;
    record.result = view.result;
    record.player = view.player.mover;
    record.animTick = view.player.animTick;
    record.imageFrame = view.player.frame;
    record.score = view.panel.score;
    record.highScore = view.panel.highScore;
    record.stage = view.panel.stage;
    record.time = view.panel.time;
    record.lives = view.panel.lives;
    record.tick = view.panel.tick;
    record.toAppear = view.panel.toAppear;
    record.firstCreatureState = view.creatures.count > 0 ? view.creatures.state[0] : -1;
    // Pixels show the picture as drawn by now, while the view may have moved on: in frame 61 the
    // time is already 99 but the panel still shows 100.
    record.timeDigit = headless::pixel(604, 196);
    record.beforeTimeDigit = headless::pixel(596, 196);
    record.playerPixel = headless::pixel(view.player.mover.x + 16, view.player.mover.y + 16);
    record.clock = headless::clock();
    self.plays.push_back(record);
    self.onPlayFrame(record);
}

bool GameRecorder::carryOnHook(void* context) {
    const GameRecorder& self = *static_cast<GameRecorder*>(context);
    return self.carryOn(self);
}

void GameRecorder::flip(void* context) {
    GameRecorder& self = *static_cast<GameRecorder*>(context);
    self.flips.push_back({static_cast<int>(self.plays.size()), static_cast<int>(self.events.size()),
                          headless::clock(), headless::pixel(300, 10), headless::pixel(188, 240),
                          headless::pixel(244, 240), headless::pixel(177, 225),
                          headless::pixel(604, 148), headless::pixel(612, 244),
                          headless::pixel(16, 16)});
    self.onFlip(static_cast<int>(self.flips.size()));
}

std::vector<FlipRecord> GameRecorder::flipsAfter(const EventRecord& event) const {
    std::vector<FlipRecord> found;
    for (size_t i = static_cast<size_t>(event.flips); i < flips.size(); ++i) {
        // Stops at the first flip made after another Play frame. Later phases with no Play frame
        // between them are still included, such as the next Stage intro after a Miss.
        if (flips[i].playFrames != event.playFrames) {
            break;
        }
        found.push_back(flips[i]);
    }
    return found;
}

// Returns false once a Play frame numbered above the End of game's playFrames is recorded. With
// 21720 frames before it, the run stops after frame 21721, which stays in plays as the next game's
// first frame.
bool GameRecorder::untilGameOverEnds(const GameRecorder& game) {
    return game.events.empty() || game.events.back().event != Phase::EndOfGame ||
           game.plays.back().frame <= game.events.back().playFrames;
}

}  // namespace game_test
