// The editor's screen: the maze as the game draws it with the things placed
// on it, the tiles the checker finds fault with framed in red and floor cut
// off from the start shaded, the cursor; and in the side panel the tool,
// the counts, the verdict, the checker's findings and the keys.
#pragma once

#include <string>

#include "features/editor/editor_session.h"
#include "game/flow/phases.h"

// The panel's short words for one finding, at most PanelLetters long.
constexpr int PanelLetters = 19;
std::string findingText(const StageReport& report, const StageFault& fault);

void drawEditor(const EditorSession& session, GameRun& run);
