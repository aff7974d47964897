// What both desktop programs do with their command line, the same on Linux
// and on Windows: with no argument they play, every game kept as a replay in
// the player's folder (app/game_recording.h) and the high score kept
// between runs (app/player_keep.h); `--replay FILE` shows one instead
// (features/replay/replay_watch.h); `--pack DIR` plays a stage pack's stages in
// place of the shipped ones (features/packs/stage_set.h), and a pack with a broken
// stage is refused with the stage checker's messages. data/ is found beside
// the program, in its installed prefix or in the working directory; without
// it, or with a file of it missing or broken, they say so and end with 1.
#pragma once

#include <string>
#include <vector>

// What a program's command line asks for: with no argument, to play.
enum class ProgramRun { Play, Watch, PlayPack };

// The options, each given alone with its value after it. The command line is
// read, and the usage line written, from this list; the manual page
// (desktop/Vesk_Mirel.6.in) is tested against it.
struct ProgramOption {
    const char* name;
    const char* value;
    ProgramRun run;
};
inline constexpr ProgramOption ProgramOptions[] = {
    {"--replay", "FILE", ProgramRun::Watch},
    {"--pack", "DIR", ProgramRun::PlayPack},
};

// The options as the usage line shows them: "[--replay FILE | --pack DIR]".
std::string programOptionsUsage();

// `arguments` in UTF-8, the program's name first; programsMode is the
// program's own window mode as runGame takes it (the settings may change it). Returns the program's
// exit status.
int runDesktopProgram(const std::vector<std::string>& arguments, int programsMode);
