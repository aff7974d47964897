/*
 * Builds the trace's JSON lines by hand, appending to one string so that key order and spacing
 * stay fixed. A frame line packs the player, panel and stage state into bare number arrays,
 * followed by one array per creature and per pickup; event lines carry just a name and sometimes a
 * frame.
 */
#include "tools/trace/trace_lines.h"

#include <initializer_list>

namespace {

// The comma goes before every value but the first, so 3, 5 gives [3,5] and no values give [].
void appendArray(std::string& line, std::initializer_list<long> values) {
    line += '[';
    bool first = true;
    for (const long value : values) {
        if (!first) {
            line += ',';
        }
        line += std::to_string(value);
        first = false;
    }
    line += ']';
}

}  // namespace

std::string frameLine(long frame, const PlayFrameView& view) {
    const Mover& player = view.player.mover;
    const SidePanel& panel = view.panel;
    const Creatures& set = view.creatures;

    std::string line = "{\"f\":" + std::to_string(frame) + ",\"in\":" + std::to_string(view.pad) +
                       ",\"res\":" + std::to_string(view.result) + ",\"player\":";
    // Readers tell these numbers apart by position alone, so reordering or inserting one changes
    // the format.
    appendArray(
        line, {player.x, player.y, player.vx, player.vy, view.player.animTick, view.player.frame});
    line += ",\"panel\":";
    appendArray(line, {panel.score, panel.highScore, panel.stage, panel.time, panel.lives,
                       panel.tick, panel.toAppear});
    line += ",\"stage\":";
    appendArray(line, {set.reserve, set.toCatch, set.toAppear, set.flashState, set.flashCounter,
                       set.animTick, set.dirFrame});

    line += ",\"c\":[";
    for (int i = 0; i < set.count; ++i) {
        const Mover& m = set.movers[i];
        if (i > 0) {
            line += ',';
        }
        appendArray(line,
                    {set.state[i], m.x, m.y, m.vx, m.vy, m.speed, set.timer[i], m.homeX, m.homeY});
    }
    // Closes the creature list and opens the pickups; with neither present the line ends
    // "c":[],"p":[]}.
    line += "],\"p\":[";
    for (int j = 0; j < set.pickupCount; ++j) {
        if (j > 0) {
            line += ',';
        }
        appendArray(line, {set.pickupX[j], set.pickupY[j], set.present[j]});
    }
    line += "]}";
    return line;
}

// The event name goes in unescaped, so it must hold no quotes or backslashes.
std::string frameEventLine(const char* event, long frame) {
    return std::string("{\"event\":\"") + event + "\",\"f\":" + std::to_string(frame) + "}";
}

std::string eventLine(const char* event) { return std::string("{\"event\":\"") + event + "\"}"; }
