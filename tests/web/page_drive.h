// One drive of the browser build's page by drive_page.cjs in headless
// Chromium, and what it reported.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/picture.h"

namespace web_test {

struct TimeChange {
    int ms;            // since Play began
    std::string shot;  // the time digits' screenshot
};

struct CanvasSize {
    int width;
    int height;
};

// A box on the page, in CSS pixels.
struct Box {
    double x, y, width, height;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
};

// The page on an emulated phone with the touch controls.
struct PhoneLayout {
    int width, height;  // the viewport
    Box canvas, pad, start;
    Box buttons;  // around all the touch buttons, Start among them
};

// An icon that the web app manifest lists, and its file's size.
struct ManifestIcon {
    std::string src, sizes, purpose;
    int width, height;
};

struct PageDrive {
    int exitStatus = -1;
    std::vector<std::string> states;           // in the order reached
    std::map<std::string, std::string> shots;  // name -> file
    std::vector<TimeChange> timeChanges;
    std::vector<std::string> moves;  // "BY DIRECTION" in the order made in Play
    std::string audioState;
    double audioLevel = -1;     // RMS of a second of the title's tune, samples in -1 to 1
    int audioLevelFromMs = -1;  // ms from the key press that started the game to that second
    int lateAudioEvents = -1;   // audio events that reached a closed device's handler
    std::string visibilityWithAnotherTab;
    std::vector<CanvasSize> canvasSizes;
    std::map<std::string, std::string> controlsShown;  // place -> "true" or "false"
    std::map<std::string, std::string> fullScreen;     // place -> "BUTTON HINT", shown or hidden
    long transferred = -1;                             // bytes of the first visit
    std::map<std::string, PhoneLayout> phones;         // portrait, landscape
    std::map<std::string, std::string> cut;            // place -> the parts cut off, or "none"
    std::map<std::string, std::string> manifest;       // field -> value
    std::map<std::string, std::string> dataChecks;     // check -> "yes" or "no"
    std::map<std::string, std::string> replay;         // saved, refused, watched -> the rest
    std::map<std::string, std::string> kept;           // setting, start -> the line after a reload
    std::map<std::string, std::string> share;          // the share drive: what -> the rest
    std::vector<ManifestIcon> icons;
    std::map<std::string, std::string> loadFailures;  // case -> the page's message
    double pixelRatio = 0;                            // of the page whose canvas is `ratioCanvas`
    Box ratioCanvas{};
    std::vector<std::string> errors;
    std::vector<std::string> warnings;  // the game's error output among them
    std::string failure;                // why the drive stopped early, if it did
    std::string errorOutput;            // the driver's standard error
};

// Drives the page in `folder`, writing the screenshots into `shots`: the
// whole play, or with `mode` "share" the stage editor and the share links.
PageDrive drivePage(const std::string& folder, const std::string& shots,
                    const std::string& mode = "");

// The drive's screenshot of that name, checked to be the whole 640 x 480
// canvas; a black canvas, with a test failure, where the drive took none.
test_support::Picture driveShot(const PageDrive& drive, const std::string& name);

}  // namespace web_test
