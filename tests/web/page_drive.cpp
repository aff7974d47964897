/*
 * Runs the page driver under node and turns what it prints into a PageDrive. drivePage starts the
 * child, hands each line it reads to noteLine, and once reading stops takes the exit status and
 * the error output. Setup problems are put into `failure` instead of being thrown, so a caller has
 * to look at `failure` and `exitStatus` before relying on the rest. driveShot works later from the
 * finished result, opening the file a "shot" line named.
 */
#include "tests/web/page_drive.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/child_process.h"

namespace web_test {
namespace {

// Three minutes, handed afresh to each readLine call and then to waitForExit, so a whole drive may
// last longer than this.
constexpr int DriveTimeoutMs = 180000;

// The first word picks the field and the rest of the line is its value: "shot title a.png" ends as
// shots["title"] = "a.png". `rest` keeps inner spaces, while `values` reads the same text word by
// word. A line whose first word is not listed here changes nothing.
void noteLine(const std::string& line, PageDrive& drive) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    std::string rest;
    // A line with nothing after its kind leaves `rest` empty.
    std::getline(words >> std::ws, rest);
    std::istringstream values(rest);
    if (kind == "state") {
        drive.states.push_back(rest);
    } else if (kind == "shot") {
        std::string name;
        std::string file;
        // Both are read as single words, so the file's path must hold no space. A name reported
        // twice keeps the later file.
        values >> name >> file;
        drive.shots[name] = file;
    } else if (kind == "time") {
        TimeChange change{};
        values >> change.ms >> change.shot;
        drive.timeChanges.push_back(change);
    } else if (kind == "moved") {
        drive.moves.push_back(rest);
    } else if (kind == "audio") {
        drive.audioState = rest;
    } else if (kind == "visibility") {
        drive.visibilityWithAnotherTab = rest;
    } else if (kind == "canvas") {
        CanvasSize size{};
        values >> size.width >> size.height;
        drive.canvasSizes.push_back(size);
    } else if (kind == "controls") {
        std::string place;
        values >> place;
        values >> drive.controlsShown[place];
    } else if (kind == "fullscreen") {
        std::string place;
        values >> place;
        // Reading to the end of the line instead of one word keeps values with spaces whole, as in
        // the other maps filled by getline.
        std::getline(values >> std::ws, drive.fullScreen[place]);
    } else if (kind == "transfer") {
        values >> drive.transferred;
    } else if (kind == "layout") {
        std::string phone;
        PhoneLayout layout{};
        values >> phone >> layout.width >> layout.height;
        // The sixteen numbers after the viewport's size must come in this order of boxes, four to
        // a box.
        for (Box* box : {&layout.canvas, &layout.pad, &layout.start, &layout.buttons}) {
            values >> box->x >> box->y >> box->width >> box->height;
        }
        drive.phones[phone] = layout;
    } else if (kind == "cut") {
        std::string place;
        values >> place;
        std::getline(values >> std::ws, drive.cut[place]);
    } else if (kind == "data") {
        std::string check;
        values >> check;
        values >> drive.dataChecks[check];
    } else if (kind == "replay") {
        std::string step;
        values >> step;
        std::getline(values >> std::ws, drive.replay[step]);
    } else if (kind == "kept") {
        std::string what;
        values >> what;
        std::getline(values >> std::ws, drive.kept[what]);
    } else if (kind == "share") {
        std::string what;
        values >> what;
        // The share drive's states join the same list as plain "state" lines, so one ordered list
        // covers both kinds of drive.
        if (what == "state") {
            std::string state;
            values >> state;
            drive.states.push_back(state);
        } else {
            std::getline(values >> std::ws, drive.share[what]);
        }
    } else if (kind == "manifest") {
        std::string field;
        values >> field;
        std::getline(values >> std::ws, drive.manifest[field]);
    } else if (kind == "icon") {
        ManifestIcon icon{};
        values >> icon.src >> icon.sizes >> icon.purpose >> icon.width >> icon.height;
        drive.icons.push_back(icon);
    } else if (kind == "failed") {
        std::string name;
        values >> name;
        std::getline(values >> std::ws, drive.loadFailures[name]);
    } else if (kind == "level") {
        values >> drive.audioLevel >> drive.audioLevelFromMs;
    } else if (kind == "late-audio") {
        values >> drive.lateAudioEvents;
    } else if (kind == "ratio") {
        Box& canvas = drive.ratioCanvas;
        values >> drive.pixelRatio >> canvas.x >> canvas.y >> canvas.width >> canvas.height;
    } else if (kind == "warning") {
        drive.warnings.push_back(rest);
    } else if (kind == "error") {
        drive.errors.push_back(rest);
    } else if (kind == "fail") {
        drive.failure = rest;
    }
}

}  // namespace

PageDrive drivePage(const std::string& folder, const std::string& shots, const std::string& mode) {
    PageDrive drive;
    // Looked for before node is started, so that a missing module is reported with the script that
    // installs it. `exitStatus` stays -1 on this path and the next.
    if (!std::filesystem::is_directory(VESK_BROWSER_MODULES "/puppeteer-core")) {
        drive.failure = "puppeteer-core is missing: run scripts/web/browser_deps.sh";
        return drive;
    }
    test_support::ChildProcess driver;
    std::vector<std::string> command{"node", VESK_PAGE_DRIVER, folder, shots};
    // Left out when empty, so the driver gets no empty argument.
    if (!mode.empty()) command.push_back(mode);
    // NODE_PATH lets the script's require find modules that are not installed beside it.
    if (!driver.start(command, {"NODE_PATH=" VESK_BROWSER_MODULES}, {})) {
        drive.failure = "node did not start";
        return drive;
    }
    std::string line;
    while (driver.readLine(&line, DriveTimeoutMs)) {
        noteLine(line, drive);
    }
    drive.exitStatus = driver.waitForExit(DriveTimeoutMs);
    drive.errorOutput = driver.errorOutput();
    return drive;
}

test_support::Picture driveShot(const PageDrive& drive, const std::string& name) {
    const auto found = drive.shots.find(name);
    if (found == drive.shots.end()) {
        ADD_FAILURE() << "no " << name << " screenshot; the drive stopped: " << drive.failure;
        // ADD_FAILURE does not end the test, so callers go on to compare pixels; a full-sized
        // picture keeps their coordinates in range.
        return test_support::Picture{640, 480, std::vector<uint32_t>(640 * 480, 0)};
    }
    test_support::Picture picture = test_support::readPng(found->second);
    EXPECT_EQ(picture.width, 640) << name;
    EXPECT_EQ(picture.height, 480) << name;
    return picture;
}

}  // namespace web_test
