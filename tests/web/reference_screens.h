// The pictures the headless game draws from the same data, to hold the
// browser's screenshots against, and how to read a screenshot.
#pragma once

#include <string>
#include <vector>

#include "tests/support/picture.h"

namespace web_test {

using test_support::Picture;  // 0xRRGGBB, row by row

// The first Title frame, the first Stage intro frame (Z pressed in the
// second Title frame) and the first Play frame, drawn by the game on the
// headless backend with the data folder given. Run from a working folder
// where "data" may be made.
struct ReferenceScreens {
    Picture title;
    Picture intro;
    Picture play;
};
ReferenceScreens drawReferenceScreens(const std::string& dataFolder);

// The editor's first frame on a new stage (the player's data folder under
// `playerHome` holds none), as E on the Title opens it. Run as
// drawReferenceScreens is.
Picture drawNewEditorScreen(const std::string& dataFolder, const std::string& playerHome);

// The first frame of the screen that `key` (platform::KeyS: Settings,
// KeyR: Records), pressed on the Title, opens with the default settings and
// the player's data folder under `playerHome` empty. Run as
// drawReferenceScreens is.
Picture drawScreenOpenedBy(int key, const std::string& dataFolder, const std::string& playerHome);

// The ten digits the panel draws, 8 x 8 each, from the data folder's
// number.png as the 16-bit screen shows them.
std::vector<Picture> panelDigits(const std::string& dataFolder);

}  // namespace web_test
