/*
 * Turns one manifest entry into the key map its template is expanded with. computeKeys copies the
 * entry's parameters, adds the size, button face, icon and colour keys, then hands over by
 * template name to a helper that adds track, arrow, obstacle or maze geometry as ready SVG text.
 * The helpers run last and write into the same map, so a computed key replaces a parameter of the
 * same name. Failures travel through the shared error string, which has to be empty at the start
 * because the numeric parsing is checked by looking at it afterwards.
 */
#include "tools/assetgen/PictureKeys.h"

#include "tools/assetgen/Colour.h"
#include "tools/assetgen/Maze.h"
#include "tools/assetgen/TrackLayout.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace assetgen {

namespace {

constexpr double kLayoutHeight = 768;
constexpr double kStationRadius = 40;

// These tables are indexed by station number, so a layout may have at most five stations unless
// all of them grow together.
const char* const kParkStationIcons[] = {"funpark", "karussell", "windrad", "rollercoaster", "geisterbahn"};
const char* const kDetectiveStationIcons[] = {"koeln", "berlin", "muenchen", "salzburg", "wien"};
const char* const kParkStationColours[] = {"#fae014", "#1233d9", "#d92500", "#00c307", "#9a01b9"};
const char* const kDetectiveStationColours[] = {"blue", "green", "red", "orange", "magenta"};
const char* const kStationLetters[] = {"A", "B", "C", "D", "E"};

// Rounds to hundredths and drops trailing zeros: 33.333 gives "33.33", 50 gives "50". With six
// significant digits, 12345.67 comes out as "12345.7".
std::string number(double value) {
    std::ostringstream out;
    out.precision(6);
    out << std::round(value * 100) / 100;
    return out.str();
}

// The fallback stands in for a missing key only; a parameter given as empty text stays empty.
std::string param(const PictureEntry& entry, const std::string& key, const std::string& fallback) {
    auto found = entry.params.find(key);
    return found == entry.params.end() ? fallback : found->second;
}

// The parameter is mandatory: a missing one reads as empty text and is refused like a malformed
// one. Trailing characters fail too ("3x"), and a number too big for long is clamped by strtol and
// then caught by the range test. value is untouched on failure.
bool intParam(const PictureEntry& entry, const std::string& key, int low, int high, int& value,
              std::string& error) {
    const std::string text = param(entry, key, "");
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < low || parsed > high) {
        error = "parameter " + key + " must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", not '" + text + "'";
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// The fallback when the parameter is not given; a given value that is no number sets error.
double doubleParam(const PictureEntry& entry, const std::string& key, double fallback, std::string& error) {
    auto found = entry.params.find(key);
    if (found == entry.params.end())
        return fallback;
    char* end = nullptr;
    const double parsed = std::strtod(found->second.c_str(), &end);
    if (found->second.empty() || *end != '\0') {
        // Keeps the first message, so a caller can read several parameters in a row and test error
        // once at the end.
        if (error.empty())
            error = "parameter " + key + " must be a number, not '" + found->second + "'";
        return fallback;
    }
    return parsed;
}

// Layout units have y up; SVG has y down.
std::string pathData(const std::vector<LayoutPoint>& points, bool closed) {
    // The point (100, 700) as the first of a path becomes "M100 68", since 768 - 700 = 68.
    std::ostringstream d;
    for (size_t i = 0; i < points.size(); ++i)
        d << (i ? " L" : "M") << number(points[i].x) << " " << number(kLayoutHeight - points[i].y);
    if (closed)
        d << " Z";
    return d.str();
}

// Draws the same path three times, from widest to narrowest. SVG paints later elements on top, so
// this order leaves the dashes showing beside the grey band and the grey beside the board colour.
std::string trackMarkup(const std::vector<LayoutPoint>& points, bool closed, const std::string& board) {
    const std::string d = pathData(points, closed);
    std::ostringstream svg;
    svg << "<path d=\"" << d
        << "\" fill=\"none\" stroke=\"#7a5230\" stroke-width=\"40\" stroke-dasharray=\"7 9\"/>\n"
        << "<path d=\"" << d
        << "\" fill=\"none\" stroke=\"#6f7680\" stroke-width=\"26\" stroke-linejoin=\"round\"/>\n"
        << "<path d=\"" << d << "\" fill=\"none\" stroke=\"" << board
        << "\" stroke-width=\"16\" stroke-linejoin=\"round\" stroke-opacity=\"0.9\"/>\n";
    return svg.str();
}

std::string bufferStopMarkup(const std::vector<LayoutPoint>& spur) {
    if (spur.size() < 2)
        return {};
    // The stop is turned along the spur's last segment. The y difference is negated for SVG's
    // downward axis: a spur ending straight up gives -90 degrees.
    const LayoutPoint end = spur.back(), before = spur[spur.size() - 2];
    const double angle = std::atan2(-(end.y - before.y), end.x - before.x) * 180 / M_PI;
    std::ostringstream svg;
    svg << "<g transform=\"translate(" << number(end.x) << " " << number(kLayoutHeight - end.y) << ") rotate("
        << number(angle)
        << ")\"><rect x=\"-4\" y=\"-26\" width=\"16\" height=\"52\" rx=\"4\" fill=\"#d92500\" "
        << "stroke=\"#ffffff\" stroke-width=\"4\"/><rect x=\"-4\" y=\"-6\" width=\"16\" height=\"12\" "
           "fill=\"#ffffff\"/></g>\n";
    return svg.str();
}

const TrackLayout* layoutParam(const PictureEntry& entry, std::string& error) {
    int id = 0;
    if (!intParam(entry, "layout", 0, TrackLayout::kCount - 1, id, error))
        return nullptr;
    return TrackLayout::byId(id);
}

// Relies on error being empty on entry, as computeKeys ensures, because the card count below is
// judged by it.
bool addLayoutKeys(const PictureEntry& entry, const TemplateLibrary& library,
                   std::map<std::string, std::string>& keys, std::string& error) {
    const TrackLayout* layout = layoutParam(entry, error);
    if (!layout)
        return false;
    const std::string style = param(entry, "style", "icons");
    if (style != "icons" && style != "plain" && style != "sw") {
        error = "style must be icons, plain or sw, not '" + style + "'";
        return false;
    }
    const std::string board = keys.count("board") ? keys["board"] : "#ffffff";
    std::string tracks = trackMarkup(layout->loop(), true, board);
    if (!layout->spur().empty())
        tracks += trackMarkup(layout->spur(), false, board) + bufferStopMarkup(layout->spur());
    keys["tracks"] = tracks;
    // The grey filter is only referred to by id here; the template using this key has to define
    // it.
    keys["filter"] = style == "sw" ? "url(#grey)" : "none";

    std::ostringstream stations;
    for (int i = 0; i < layout->stationCount(); ++i) {
        const LayoutPoint p = layout->station(i);
        const std::string colour =
            Colour::parse(layout->detective() ? kDetectiveStationColours[i] : kParkStationColours[i])->hex();
        const std::string x = number(p.x), y = number(kLayoutHeight - p.y);
        if (style == "plain") {
            stations << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"16\" fill=\"" << colour
                     << "\" stroke=\"#ffffff\" stroke-width=\"5\"/>\n";
            continue;
        }
        // The icon sees just these two keys, not the entry's parameters, so any other key its
        // fragment uses needs a fallback there. icon must start empty for each station because
        // expandFragment appends.
        std::map<std::string, std::string> iconKeys{{"ink", "#ffffff"}, {"line", "#2b2b2b"}};
        std::string icon;
        const std::string iconName =
            std::string("loc_") + (layout->detective() ? kDetectiveStationIcons[i] : kParkStationIcons[i]);
        if (!library.expandFragment(iconName, iconKeys, icon, error))
            return false;
        const double r = kStationRadius;
        // The icon's square is 56 wide for a radius of 40; its half diagonal, 28 * 1.41 = 39.6,
        // just fits inside the disc. The letter badge sits 32 right of and 32 above the centre,
        // with the text baseline 8 lower so the letter looks centred.
        stations << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"" << r << "\" fill=\"" << colour
                 << "\" stroke=\"#ffffff\" stroke-width=\"6\"/>\n"
                 << "<svg x=\"" << number(p.x - r * 0.7) << "\" y=\"" << number(kLayoutHeight - p.y - r * 0.7)
                 << "\" width=\"" << number(r * 1.4) << "\" height=\"" << number(r * 1.4)
                 << "\" viewBox=\"0 0 100 100\">" << icon << "</svg>\n"
                 << "<circle cx=\"" << number(p.x + r * 0.8) << "\" cy=\""
                 << number(kLayoutHeight - p.y - r * 0.8) << "\" r=\"17\" fill=\"#ffffff\" stroke=\""
                 << colour << "\" stroke-width=\"4\"/>\n"
                 << "<text x=\"" << number(p.x + r * 0.8) << "\" y=\""
                 << number(kLayoutHeight - p.y - r * 0.8 + 8)
                 << "\" font-family=\"Roboto\" font-weight=\"900\" font-size=\"23\" text-anchor=\"middle\" "
                    "fill=\"#222222\">"
                 << kStationLetters[i] << "</text>\n";
    }
    keys["stations"] = stations.str();

    std::ostringstream cards;
    // The count is optional and its fraction is cut off; zero or less draws no cards.
    const int cardCount = static_cast<int>(doubleParam(entry, "cards", 0, error));
    if (!error.empty())
        return false;
    for (int i = 0; i < cardCount; ++i) {
        LayoutPoint direction;
        // Cards sit in the middle of equal shares of the loop: four cards lie at 0.125, 0.375,
        // 0.625 and 0.875.
        const LayoutPoint on = layout->alongLoop((i + 0.5) / cardCount, &direction);
        // The outside of the loop: the normal pointing away from the picture's middle.
        LayoutPoint normal{direction.y, -direction.x};
        if (normal.x * (on.x - 512) + normal.y * (on.y - 384) < 0)
            normal = {-normal.x, -normal.y};
        // Moves the card 72 off the track, then keeps it in the 1024 by 768 picture. With its
        // border a card reaches 26 sideways and 34 up or down, so the limits leave a margin of 4.
        // A card above a track point at y = 700 would land at 768 - 772 = -4 and is held at 38.
        const double x = std::clamp(on.x + normal.x * 72, 30.0, 994.0);
        const double y = std::clamp(kLayoutHeight - (on.y + normal.y * 72), 38.0, 730.0);
        cards << "<g transform=\"translate(" << number(x) << " " << number(y) << ")\">"
              << "<rect x=\"-24\" y=\"-32\" width=\"48\" height=\"64\" rx=\"7\" fill=\"#fffaf0\" "
                 "stroke=\"#e06a10\" "
              << "stroke-width=\"4\" stroke-dasharray=\"8 4\"/><text y=\"10\" font-family=\"Roboto\" "
                 "font-weight=\"900\" "
              << "font-size=\"28\" text-anchor=\"middle\" fill=\"#e06a10\">" << i + 1 << "</text></g>\n";
    }
    // Replaces the card count copied from the parameters with the markup, which is why the count
    // is read from the entry and not from keys.
    keys["cards"] = cards.str();
    return true;
}

bool addArrowKeys(const PictureEntry& entry, std::map<std::string, std::string>& keys, std::string& error) {
    const TrackLayout* layout = layoutParam(entry, error);
    if (!layout)
        return false;
    int from = 0, to = 0;
    if (!intParam(entry, "from", 0, layout->stationCount() - 1, from, error) ||
        !intParam(entry, "to", 0, layout->stationCount() - 1, to, error))
        return false;
    const std::string suffix = param(entry, "suffix", "");
    // Besides limiting the choice, this guarantees that suffix[0] below exists.
    if (suffix != "r" && suffix != "f") {
        error = "suffix must be r or f, not '" + suffix + "'";
        return false;
    }
    const auto path = trimPolyline(layout->route(from, to, layout->forwardSuffixIs(suffix[0])), 52, 62);
    if (path.size() < 2) {
        error = "the route is too short for an arrow";
        return false;
    }
    const LayoutPoint end = path.back();
    // Reversing the path measures from the arrow's end, so the head follows the last stretch of
    // the route and not just its final segment.
    LayoutPoint before = pointAlong(std::vector<LayoutPoint>(path.rbegin(), path.rend()), 12);
    // The lower bound avoids dividing by zero when both points coincide.
    const double length = std::max(std::hypot(end.x - before.x, end.y - before.y), 1e-6);
    const LayoutPoint dir{(end.x - before.x) / length, (end.y - before.y) / length};
    const LayoutPoint normal{-dir.y, dir.x};
    auto corner = [&](double along, double side) {
        return number(end.x + dir.x * along + normal.x * side) + "," +
               number(kLayoutHeight - (end.y + dir.y * along + normal.y * side));
    };
    keys["route"] = pathData(path, false);
    // The tip lies 30 beyond the path's end, the rear corners 14 behind it and 26 to either side.
    // An end at (500, 400) heading right gives "530,368 486,342 486,394".
    keys["head"] = corner(30, 0) + " " + corner(-14, 26) + " " + corner(-14, -26);
    return true;
}

bool addObstacleKeys(const PictureEntry& entry, std::map<std::string, std::string>& keys,
                     std::string& error) {
    const TrackLayout* layout = layoutParam(entry, error);
    if (!layout)
        return false;
    int at = 0;
    if (!intParam(entry, "at", 0, layout->stationCount() - 1, at, error))
        return false;
    const LayoutPoint p = layout->approach(at, 78);
    // The station's approach point, with y flipped for SVG like all layout coordinates here.
    keys["ox"] = number(p.x);
    keys["oy"] = number(kLayoutHeight - p.y);
    return true;
}

bool addMazeKeys(const PictureEntry& entry, std::map<std::string, std::string>& keys, std::string& error) {
    int cells = 0, seed = 0;
    if (!intParam(entry, "cells", 3, 40, cells, error) || !intParam(entry, "seed", 0, 1 << 30, seed, error))
        return false;
    // The maze is laid out from the width alone, so another height would not match its cells.
    if (entry.width != entry.height) {
        error = "a maze picture must be square";
        return false;
    }
    const Maze maze(cells, static_cast<uint32_t>(seed));
    const std::string wall = keys.count("wall") ? keys["wall"] : "#141821";
    keys["walls"] = maze.wallsMarkup(entry.width, wall);
    const double t = maze.wallThickness(entry.width);
    // Half a wall thickness stays free on each side. Width 512, thickness 12 and 10 cells give
    // cells of 50; row 3 then starts at 6 + 150 = 156, and the last column at 512 - 6 - 50 = 456.
    const double cell = (entry.width - t) / cells;
    keys["cell"] = number(cell);
    keys["exity"] = number(t / 2 + maze.exitRow() * cell);
    keys["exitx"] = number(entry.width - t / 2 - cell);
    keys["entry"] = number(t / 2 + maze.entranceRow() * cell);
    return true;
}

} // namespace

bool computeKeys(const PictureEntry& entry, const TemplateLibrary& library,
                 std::map<std::string, std::string>& keys, std::string& error) {
    error.clear();
    // Parameters such as pad are shares of a size while the key of that name becomes a length, so
    // the code below reads the entry and never this map for them.
    keys = entry.params;
    const double w = entry.width, h = entry.height, s = std::min(w, h);
    keys["W"] = number(w);
    keys["H"] = number(h);
    keys["S"] = number(s);
    keys["cx"] = number(w / 2);
    keys["cy"] = number(h / 2);
    const std::string state = param(entry, "state", "normal");
    if (state != "normal" && state != "selected") {
        error = "state must be normal or selected, not '" + state + "'";
        return false;
    }
    // The face of a button: a rounded rectangle (or a circle for shape=round) above a shadow of depth L.
    // Pressed, the face sinks into its shadow and darkens, so it reads as held down.
    const bool pressed = state == "selected";
    // Both are shares of the smaller side. A 200 by 100 rectangle gets pad 5 and depth 6, hence a
    // face of 190 by 84 at (5, 5); pressed, it drops by 4.5 to y = 9.5.
    const double pad = s * doubleParam(entry, "pad", 0.05, error),
                 depth = s * doubleParam(entry, "depth", 0.06, error);
    const bool round = param(entry, "shape", "rect") == "round";
    const double fw = round ? s - 2 * pad - depth : w - 2 * pad;
    const double fh = round ? fw : h - 2 * pad - depth;
    const double fx = (w - fw) / 2, fy = (round ? (h - fh - depth) / 2 : pad) + (pressed ? depth * 0.75 : 0);
    keys["pad"] = number(pad);
    keys["fx"] = number(fx);
    keys["fy"] = number(fy);
    keys["fw"] = number(fw);
    keys["fh"] = number(fh);
    // Takes the pressed shift out again so the shadow stays where it was, at y = 11 in that
    // example, and only the face moves.
    const double shadowY = fy - (pressed ? depth * 0.75 : 0) + depth;
    keys["sy"] = number(shadowY);
    keys["rr"] = number(std::min(fw, fh) * doubleParam(entry, "corner", 0.24, error));
    keys["fcx"] = number(fx + fw / 2);
    keys["fcy"] = number(fy + fh / 2);
    keys["scy"] = number(shadowY + fh / 2);
    keys["fr"] = number(fw / 2);
    const double iconBox = std::min(fw, fh) * doubleParam(entry, "iconsize", 0.66, error);
    keys["isz"] = number(iconBox);
    // iconx and icony place the icon's centre as a share of the face, so half the box is
    // subtracted to get its corner. Based on fx and fy, the icon sinks with a pressed face.
    keys["ix"] = number(fx + fw * doubleParam(entry, "iconx", 0.5, error) - iconBox / 2);
    keys["iy"] = number(fy + fh * doubleParam(entry, "icony", 0.5, error) - iconBox / 2);
    // One test covers all the doubleParam calls above.
    if (!error.empty())
        return false;
    // A c1 that is no colour is not reported here: the three keys are just not computed, and a
    // template that needs them without a fallback fails when expanded.
    if (auto face = Colour::parse(param(entry, "c1", "#f28c28"))) {
        keys["face"] = (pressed ? face->darker(0.22) : *face).hex();
        keys["rim"] = face->darker(pressed ? 0.5 : 0.35).hex();
        keys["shine"] = face->lighter(pressed ? 0.12 : 0.4).hex();
    }

    const std::string& t = entry.templateName;
    if (t == "layout")
        return addLayoutKeys(entry, library, keys, error);
    if (t == "arrow")
        return addArrowKeys(entry, keys, error);
    if (t == "obstacle")
        return addObstacleKeys(entry, keys, error);
    if (t == "maze")
        return addMazeKeys(entry, keys, error);
    // Any other template name gets the common keys alone; whether the template exists is checked
    // by TemplateLibrary::expand.
    return true;
}

} // namespace assetgen
