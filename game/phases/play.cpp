#include "game/phases/frame_pacing.h"
#include "game/phases/observers.h"
#include "game/phases/phases.h"
#include "game/phases/stage_progress.h"
#include "platform/platform.h"

// Play frames until the last catch (Stage clear) or a miss. Callees get
// copies of the Movers, so nothing they do reaches the player's own.
Phase runPlay(GameRun& run) {
    StageMap& map = run.map;
    Creatures& creatures = run.creatures;
    SidePanel& panel = run.panel;
    Player& player = run.player;

    for (;;) {
        // 1. The frame's start; a clear screen.
        const int frameStart = platform::milliseconds();
        platform::clearScreen();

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
            scoreCatch(panel);
        }

        // 9. The panel's icons follow the vesks still to appear.
        panel.toAppear = creatures.toAppear;

        // 10. The field, its creatures, the player and the panel on top.
        map.drawMap();
        creatures.drawCreatures();
        player.walkAnimationStep();
        panel.drawPanel();

        // 11. The stage time.
        panel.tick += 1;
        if (panel.tick > TicksPerTimeStep) {
            panel.tick = 0;
            panel.time -= 1;
        }

        // 12. Show, pace, quit check.
        if (quitAfterFrame(frameStart)) {
            return Phase::Quit;
        }
        reportPlayFrame(run, pad, result);

        // 13. Exits: the last catch wins over a miss in the same frame.
        if (result == ContactLastCatch) {
            return carryOnAfter(run, GameEvent::StageClear) ? Phase::StageClear : Phase::Quit;
        }
        if (result == ContactMiss || panel.time < 0) {
            return carryOnAfter(run, GameEvent::Miss) ? Phase::Miss : Phase::Quit;
        }
        if (!carryOn(run)) {
            return Phase::Quit;
        }
    }
}
