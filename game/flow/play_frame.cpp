#include "game/flow/play_frame.h"

#include "game/flow/frame_pacing.h"
#include "game/flow/stage_progress.h"
#include "platform/platform.h"

PlayFrameOutcome playFrame(GameRun& run) {
    const int frameStart = platform::milliseconds();
    platform::clearScreen();
    const PlayMoves moves = playFrameLogic(run);
    drawPlayFrame(run);
    advanceStageTime(run.panel);
    const bool quit = quitAfterFrame(run.escape, frameStart);
    return {moves, quit};
}

// Callees get copies of the Movers, so nothing they do reaches the
// player's own.
PlayMoves playFrameLogic(GameRun& run) {
    StageMap& map = run.map;
    Creatures& creatures = run.creatures;
    Player& player = run.player;

    // 2. The player's walls where it stands.
    player.walls = map.wallProbe(player.mover);

    // 3. Input moves the player.
    const int pad = platform::readPad();
    player.inputStep(pad);

    // 4. Every creature's walls where it stands.
    for (int i = 0; i < creatures.count; ++i) {
        creatures.wallFlags[i] = map.wallProbe(creatures.movers[i]);
    }

    // 5.-7. Creatures steer toward the player as moved, live, and meet it.
    creatures.steer(player.mover);
    creatures.lifeCycle();
    const int result = creatures.testContacts(player.mover);

    // 8. A catch scores.
    if (result == ContactCatch) {
        scoreCatch(run.panel);
    }

    // 9. The panel's icons follow the vesks still to appear.
    run.panel.toAppear = creatures.toAppear;
    return {pad, result};
}

// The field, its creatures, the player and the panel on top.
void drawPlayFrame(GameRun& run) {
    run.map.drawMap();
    run.creatures.drawCreatures();
    run.player.walkAnimationStep();
    run.panel.drawPanel();
}

void advanceStageTime(SidePanel& panel) {
    panel.tick += 1;
    if (panel.tick > TicksPerTimeStep) {
        panel.tick = 0;
        panel.time -= 1;
    }
}

Phase phaseAfterFrame(const PlayMoves& moves, const SidePanel& panel) {
    if (moves.result == ContactLastCatch) {
        return Phase::StageClear;
    }
    if (moves.result == ContactMiss || panel.time < 0) {
        return Phase::Miss;
    }
    return Phase::Play;
}
