// Where the editor keeps its stage in the player's data folder: saved as
// stage 1 of the pack `packs/editor/` (pack.txt, stage01.txt, estage01.txt
// and, once proven, solutions/stage01.vmr), and written for a test-play as
// `editor/stage.txt` and `editor/estage.txt`.
#pragma once

#include <string>

#include "features/editor/editor_session.h"

// The pack in the player's data folder, its pack.txt as the editor first
// writes it and its stage's files. The page writes a shared stage there too
// (web/share_stage.js, through the build's game_facts.js).
constexpr const char* EditorPack = "packs/editor";
constexpr const char* EditorPackText =
    "vesk-mirel-pack 1\n"
    "name My stages\n"
    "stages 1\n";
constexpr const char* EditorMazeFile = "stage01.txt";
constexpr const char* EditorCreatureFile = "estage01.txt";
constexpr const char* EditorSolutionFile = "solutions/stage01.vmr";

// The pack folder's path; "" when the player has no data folder.
std::string editorPackFolder();

// Reads stage 1 of the editor's pack into the session's stage; false when
// there is none or it cannot be held (the stage is then left as it was).
bool loadEditorPack(EditedStage& stage);

// Writes the stage (and its solution when proven; a solution left from
// before is removed) into the editor's pack, and pack.txt when the folder
// has none. `message` says what was done or what failed.
bool saveEditorPack(const EditorSession& session, std::string& message);

// Writes the stage for a test-play; false when it cannot be written.
bool writeTestStage(const EditedStage& stage, std::string& mazePath, std::string& creaturePath);
