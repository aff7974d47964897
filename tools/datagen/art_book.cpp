/*
 * Parses text art files into a palette and pixel maps, and renders the maps as images. read goes
 * through a file line by line, hands the rows of a drawn map to readRows, and adds to what the
 * book already holds, so several files can share one palette and a later name replaces an earlier
 * one. picture looks up the colours only when it is called, so a palette may be read after the
 * maps that use it. A file that cannot be opened makes read return false, while malformed content
 * ends the process through fail.
 */
#include "tools/datagen/art_book.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), why.c_str());
    std::exit(1);
}

char mirroredChar(char c) {
    if (c == '1') return '2';
    if (c == '2') return '1';
    return c;
}

// Reads rows up to "end"; with `mirror` each row becomes itself followed by
// its mirror image.
PixelMap readRows(std::istream& in, const std::string& where, int width, int height, bool mirror) {
    PixelMap map;
    map.width = width;
    map.height = height;
    std::string line;
    while (std::getline(in, line) && line != "end") {
        if (mirror) {
            // The row "..1k" becomes "..1kk2..". The width test below sees the doubled row, so a
            // mirrored map 16 wide is written with 8 characters a line.
            std::string right(line.rbegin(), line.rend());
            for (char& c : right) c = mirroredChar(c);
            line += right;
        }
        if (static_cast<int>(line.size()) != width)
            fail(where, "row " + std::to_string(map.rows.size()) + " is " +
                            std::to_string(line.size()) + " wide, not " + std::to_string(width));
        map.rows.push_back(line);
    }
    // Rows stop at "end" or at the end of the file, so a missing "end" shows up here as a wrong
    // count, unless the file stops right after the last row.
    if (static_cast<int>(map.rows.size()) != height)
        fail(where, std::to_string(map.rows.size()) + " rows, not " + std::to_string(height));
    return map;
}

}  // namespace

bool ArtBook::read(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string keyword;
        // Blank lines and # lines are skipped between entries, but not inside a map, where
        // readRows takes every line before "end" as a row.
        if (!(words >> keyword) || keyword[0] == '#') continue;
        if (keyword == "palette") {
            while (std::getline(in, line) && line.find("end") != 0) {
                std::istringstream entry(line);
                char c;
                std::string name;
                int r, g, b;
                if (!(entry >> c)) continue;
                if (!(entry >> name >> r >> g >> b)) fail(path, "bad palette entry: " + line);
                palette[c] = Rgb{uint8_t(r), uint8_t(g), uint8_t(b)};
                colourByName[name] = palette[c];
            }
        } else if (keyword == "map") {
            std::string name, size, option;
            words >> name >> size;
            const std::string where = path + ": " + name;
            int width = 0, height = 0;
            // The word "like" stands where the size would, so it alone may fail the scan.
            if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 && size != "like")
                fail(where, "size must read WxH");
            if (size == "like") {
                std::string original;
                words >> original;
                if (!maps.count(original)) fail(where, "no map " + original);
                // Working on a copy leaves the source map alone. The source must have been read
                // already, and its stepColour comes along unswapped.
                PixelMap copy = maps[original];
                std::map<char, char> swaps;
                while (words >> option) {
                    if (option.size() != 3 || option[1] != '=') fail(where, "swap must read a=b");
                    swaps[option[0]] = option[2];
                }
                // Each character is replaced at most once, so a=b b=a exchanges two colours and
                // does not merge them.
                for (std::string& row : copy.rows)
                    for (char& c : row)
                        if (swaps.count(c)) c = swaps[c];
                maps[name] = copy;
                continue;
            }
            bool mirror = false;
            char step = '.';
            while (words >> option) {
                if (option == "mirror")
                    mirror = true;
                else if (option.rfind("step=", 0) == 0 && option.size() == 6)
                    step = option[5];
                else
                    fail(where, "unknown option " + option);
            }
            PixelMap map = readRows(in, where, width, height, mirror);
            map.stepColour = step;
            maps[name] = map;
        } else {
            fail(path, "unknown line: " + line);
        }
    }
    return true;
}

Image ArtBook::picture(const std::string& name, int frame) const {
    const auto found = maps.find(name);
    if (found == maps.end()) fail(name, "no such map");
    const PixelMap& map = found->second;
    Image image(map.width, map.height, ColourKey);
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            char c = map.rows[y][x];
            // Step marks become ordinary palette characters before the lookup: in frame 0 with
            // step k, '1' is drawn as k and '2' as '.', so '.' needs a palette entry too.
            if (c == '1') c = frame == 0 ? map.stepColour : '.';
            if (c == '2') c = frame == 1 ? map.stepColour : '.';
            const auto colour = palette.find(c);
            if (colour == palette.end()) fail(name, std::string("no colour for '") + c + "'");
            image.set(x, y, colour->second);
        }
    return image;
}

Rgb ArtBook::colour(const std::string& name) const {
    const auto found = colourByName.find(name);
    if (found == colourByName.end()) fail(name, "no such colour");
    return found->second;
}
