// The catalogue of data/: every file the game reads, how each picture sheet
// is cut into cells, and the volume each sound plays at. The game loads from
// here, the data generator writes these files and the tests write their
// fixtures under these names.
#pragma once

namespace data_files {

// The name inside the data folder: "player.png" for "data/player.png".
constexpr const char* fileName(const char* path) { return path + 5; }

// A picture cut by load image cells: `cells` cells of cellWidth x
// cellHeight, `across` to a row and `down` rows, numbered row by row.
struct SheetFile {
    const char* name;
    int cells;
    int across;
    int down;
    int cellWidth;
    int cellHeight;
};

// Sprites: 32 x 32 cells, drawn with the colour key. The walking sheets
// hold two steps per direction: up 0-1, down 2-3, right 4-5, left 6-7.
constexpr SheetFile PlayerSheet{"data/player.png", 8, 8, 1, 32, 32};
constexpr SheetFile BlockSheet{"data/block.png", 12, 12, 1, 32, 32};  // block image v for tile v
constexpr SheetFile VeskSheet{"data/vesk.png", 8, 8, 1, 32, 32};
constexpr SheetFile MirelSheet{"data/mirel.png", 8, 8, 1, 32, 32};
constexpr SheetFile FusedSheet{"data/veskmirel.png", 8, 8, 1, 32, 32};
constexpr SheetFile FusingSheet{"data/gattai.png", 8, 8, 1, 32, 32};
constexpr SheetFile FaintSheet{"data/kizetsu.png", 2, 2, 1, 32, 32};    // one cell per blink phase
constexpr SheetFile ReviveSheet{"data/hukkatsu.png", 3, 3, 1, 32, 32};  // a vesk about to come out
// Pictures, drawn without the colour key.
constexpr SheetFile DigitSheet{"data/number.png", 10, 10, 1, 8, 8};  // cell d shows d
constexpr SheetFile WordSheet{"data/word.png", 3, 1, 3, 112, 8};     // intro, clear, end of game
// The letters the screens write at run time (game/lettering.h), drawn with
// the colour key: the 64 characters of ASCII 32..95 in each of four inks,
// one ink after another, 16 to a row.
constexpr int LetterGlyphs = 64;
constexpr int LetterInks = 4;
constexpr SheetFile LetterSheet{"data/letters.png", LetterGlyphs* LetterInks, 16, 16, 8, 8};

// Whole pictures (load image).
constexpr const char* PickupPicture = "data/flash.png";
constexpr const char* SidePicture = "data/side.png";
constexpr const char* IconPicture = "data/veskicon.png";
constexpr const char* TitlePicture = "data/title.png";
constexpr const char* EndingPicture = "data/ending.png";
constexpr const char* PausedPicture = "data/paused.png";

// Sounds: loaded with this many copies that may sound at once, their
// volume (0..255) set right after loading.
constexpr int SoundCopies = 3;
constexpr int EffectVolume = 127;
constexpr int MusicVolume = 76;

struct SoundFile {
    const char* name;
    int volume;
};

constexpr SoundFile FusionSound{"data/gattai.wav", EffectVolume};
constexpr SoundFile CatchSound{"data/getty.wav", EffectVolume};
constexpr SoundFile FlashSound{"data/flash.wav", EffectVolume};
constexpr SoundFile TitleMusic{"data/BGM019-070126-shishanonemurudoukutsu-wav.ogg", MusicVolume};
constexpr SoundFile IntroJingle{"data/ME020-100511-surprise04-wav.wav", MusicVolume};
constexpr SoundFile PlayMusic{"data/BGM129-110921-urameiro-wav.ogg", MusicVolume};
constexpr SoundFile MissSound{"data/miss.wav", MusicVolume};
constexpr SoundFile ClearJingle{"data/ME031-110124-sleep03-wav.wav", MusicVolume};
constexpr SoundFile EndingMusic{"data/BGM030-070414-chinjyuunomori-wav.ogg", MusicVolume};
constexpr SoundFile EndOfGameJingle{"data/ME008-090401-sleap02-wav.wav", MusicVolume};

// The pictures and sounds of the catalogue, each listed once: what the
// start-up check reads and what a stage pack may replace.
constexpr SheetFile Sheets[] = {PlayerSheet, BlockSheet,  VeskSheet,  MirelSheet,
                                FusedSheet,  FusingSheet, FaintSheet, ReviveSheet,
                                DigitSheet,  WordSheet,   LetterSheet};
constexpr const char* Pictures[] = {PickupPicture, SidePicture,   IconPicture,
                                    TitlePicture,  EndingPicture, PausedPicture};
constexpr SoundFile Sounds[] = {FusionSound, CatchSound, FlashSound,  TitleMusic,  IntroJingle,
                                PlayMusic,   MissSound,  ClearJingle, EndingMusic, EndOfGameJingle};

// The maze and the creature file of each stage, by stage index (0..7): 225
// integers each, the 15 x 15 grid row by row.
constexpr int StageCount = 8;
constexpr const char* StageFiles[StageCount] = {
    "data/stage01.txt", "data/stage02.txt", "data/stage03.txt", "data/stage04.txt",
    "data/stage05.txt", "data/stage06.txt", "data/stage07.txt", "data/stage08.txt",
};
constexpr const char* CreatureFiles[StageCount] = {
    "data/estage01.txt", "data/estage02.txt", "data/estage03.txt", "data/estage04.txt",
    "data/estage05.txt", "data/estage06.txt", "data/estage07.txt", "data/estage08.txt",
};

}  // namespace data_files
