/*
 * Loads the title picture, rejecting one of the wrong size, and compares a captured screen with it
 * pixel by pixel.
 */
#include "tests/game_e2e/title_screen.h"

#include <utility>

#include "tests/support/picture.h"

namespace game_e2e {

Picture titlePicture(const char* pngFile) {
    test_support::Picture picture = test_support::readPng(pngFile);
    if (picture.width != ScreenWidth || picture.height != ScreenHeight) return {};
    return std::move(picture.pixels);
}

bool showsTitle(const Picture& seen, const Picture& title) {
    // An empty title matches any picture, so check titlePicture's result first.
    if (seen.size() < title.size()) return false;
    for (size_t i = 0; i < title.size(); ++i) {
        if (!test_support::closeTo(seen[i], title[i])) return false;
    }
    return true;
}

}  // namespace game_e2e
