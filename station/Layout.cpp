/*
 * Reads a track layout from text and does the geometry on it: which detector a position touches
 * and where a move ends. Files and the built-in fallback text both go through parse, which yields
 * either a checked layout or an error, and the geometry methods rely on those checks. A position
 * is one number along the route: up to m_trackLength on the main track, above that in the spur, as
 * far as routeLength().
 */
#include "station/Layout.h"

#include "railplay/Product.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace station {

namespace {

const char* const kFallbackText = "name fallback loop\n"
                                  "world park\n"
                                  "route loop 6.0\n"
                                  "detector A 0.5 0.4\n"
                                  "detector B 2.5 0.4\n"
                                  "detector C 4.5 0.4\n";

bool readNumber(std::istringstream& words, double& value) {
    std::string word;
    if (!(words >> word)) {
        return false;
    }
    char* end = nullptr;
    // The whole word must be a finite number: "6.0m" stops at the m, and "inf" or an overflowing
    // "1e999" fails the last test. value is overwritten even when the result is false.
    value = std::strtod(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && std::isfinite(value);
}

bool atEnd(std::istringstream& words) {
    std::string rest;
    return !(words >> rest);
}

} // namespace

std::optional<Layout> Layout::parse(const std::string& text, const std::string& sourceName,
                                    std::string& error) {
    Layout layout;
    bool haveRoute = false;
    bool haveWorld = false;
    bool haveStart = false;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        error = sourceName + ":" + std::to_string(lineNumber) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) {
            continue;
        }
        if (key == "name") {
            // The name is the rest of the line, spaces included, so it skips the check for extra
            // words below.
            std::getline(words >> std::ws, layout.m_name);
            continue;
        }
        if (key == "world") {
            std::string world;
            words >> world;
            if (world != "park" && world != "detective") {
                return fail("world must be park or detective");
            }
            layout.m_world = world == "park" ? World::Park : World::Detective;
            haveWorld = true;
        } else if (key == "route") {
            std::string kind;
            words >> kind;
            if (kind != "loop" && kind != "line") {
                return fail("route must be loop or line");
            }
            if (!readNumber(words, layout.m_trackLength) || layout.m_trackLength <= 0.0) {
                return fail("route needs a length above 0");
            }
            layout.m_routeKind = kind == "loop" ? RouteKind::Loop : RouteKind::Line;
            haveRoute = true;
        } else if (key == "spur") {
            if (!readNumber(words, layout.m_spurLength) || layout.m_spurLength <= 0.0) {
                return fail("spur needs a length above 0");
            }
            std::string entry;
            if (words >> entry) {
                if (entry != "forward" && entry != "backward") {
                    return fail("a spur is entered forward or backward");
                }
                layout.m_spurBackward = entry == "backward";
            }
        } else if (key == "start") {
            if (!readNumber(words, layout.m_startPosition) || layout.m_startPosition < 0.0) {
                return fail("start needs a position of 0 or more");
            }
            haveStart = true;
        } else if (key == "scale") {
            if (!readNumber(words, layout.m_scale) || layout.m_scale <= 0.0) {
                return fail("scale needs a number above 0");
            }
        } else if (key == "top-speed") {
            if (!readNumber(words, layout.m_topSpeedKmh) || layout.m_topSpeedKmh <= 0.0) {
                return fail("top-speed needs a number above 0");
            }
        } else if (key == "detector") {
            std::string letter;
            words >> letter;
            if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'E') {
                return fail("detector needs a letter A to E");
            }
            Detector& detector = layout.m_detectors[letter[0] - 'A'];
            // Only detectors are refused when repeated; a later route or world line replaces the
            // earlier one.
            if (detector.present) {
                return fail("detector " + letter + " given twice");
            }
            if (!readNumber(words, detector.start) || detector.start < 0.0 ||
                !readNumber(words, detector.length) || detector.length <= 0.0) {
                return fail("detector " + letter + " needs a position of 0 or more and a length above 0");
            }
            detector.present = true;
        } else {
            return fail("unknown key '" + key + "'");
        }
        if (!atEnd(words)) {
            return fail("extra words after '" + key + "'");
        }
    }
    lineNumber = 0;
    if (!haveRoute) {
        return fail("no route line");
    }
    if (!haveWorld) {
        return fail("no world line");
    }
    if (layout.m_spurLength > 0.0 && layout.m_routeKind != RouteKind::Loop) {
        return fail("a spur needs a loop route");
    }
    bool anyDetector = false;
    for (int i = 0; i < kDetectors; ++i) {
        const Detector& detector = layout.m_detectors[i];
        if (detector.present && detector.start + detector.length > layout.routeLength()) {
            return fail(std::string("detector ") + char('A' + i) + " runs past the end of the route");
        }
        anyDetector = anyDetector || detector.present;
    }
    if (!anyDetector) {
        return fail("no detector");
    }
    if (haveStart && layout.m_startPosition > layout.routeLength()) {
        return fail("start lies past the end of the route");
    }
    return layout;
}

std::optional<Layout> Layout::load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path, error);
}

std::string Layout::shippedPath(int id) {
    const std::string file = "layout" + std::to_string(id) + ".txt";
    std::error_code error;
    // On Linux this link names the running program, so installed layouts are found relative to it
    // and not to the working directory. If the link or the file cannot be found, the build-time
    // folder is used, without a check that the file exists.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed =
            (program.parent_path() / railplay::kDataFromProgram / "layouts" / file).lexically_normal();
        if (std::filesystem::is_regular_file(installed, error))
            return installed.string();
    }
    return std::string(STATION_LAYOUT_DIR) + "/" + file;
}

Layout Layout::fallback() {
    std::string error;
    // Dereferenced without a check, so kFallbackText must remain a text that parse accepts: a
    // route, a world and detectors that end within the 6.0 loop, as C does at 4.9.
    return *parse(kFallbackText, "fallback", error);
}

Layout Layout::shippedOrFallback(int id, std::string& error) {
    // parse leaves error alone on success, so it is cleared first; a text in it afterwards tells
    // the caller that the fallback was returned.
    error.clear();
    auto layout = load(shippedPath(id), error);
    return layout ? *layout : fallback();
}

bool Layout::covers(int index, double position) const {
    const Detector& detector = m_detectors[index];
    return detector.present && position >= detector.start && position <= detector.start + detector.length;
}

std::vector<int> Layout::presentDetectors() const {
    std::vector<int> present;
    for (int i = 0; i < kDetectors; ++i) {
        if (m_detectors[i].present) {
            present.push_back(i);
        }
    }
    return present;
}

int Layout::nearestDetector(double position, double reach) const {
    int nearest = -1;
    // Starting from reach makes it the limit: a detector exactly that far away still counts, and
    // -1 is returned if none is near enough. Between equal distances the later letter wins because
    // of the <= below.
    double best = reach;
    for (int i = 0; i < kDetectors; ++i) {
        const Detector& detector = m_detectors[i];
        if (!detector.present) {
            continue;
        }
        const double end = detector.start + detector.length;
        double distance = position < detector.start ? detector.start - position
                          : position > end          ? position - end
                                                    : 0.0;
        // On a loop the way round past its closing point may be shorter; a spur has no way round.
        if (m_routeKind == RouteKind::Loop && position <= m_trackLength && end <= m_trackLength) {
            // On a 6.0 loop with a detector from 0.5 to 0.9, position 5.8 is 4.9 away directly but
            // 0.5 + 6.0 - 5.8 = 0.7 across the closing point.
            distance = std::min(distance, std::min(position + m_trackLength - end,
                                                   detector.start + m_trackLength - position));
        }
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

int Layout::detectorTag(int index) const {
    // Park tags run from 1 for A to 5 for E, detective tags from 17 to 21, so the two worlds share
    // no tag.
    return (m_world == World::Park ? 1 : 17) + index;
}

// Handles a siding whose junction is at position 0 and that is entered travelling backward. Siding
// positions grow from m_trackLength at the junction to routeLength() at the buffer stop, against
// the direction of forward travel, which is why distance is subtracted there. Returns true when
// the buffer stop cut the move short.
bool Layout::moveWithSiding(double& position, double distance) const {
    const double start = position;
    if (start >= m_trackLength) {
        // In the siding forward travel heads for the junction, backward travel for the buffer stop.
        position = start - distance;
        if (position > routeLength()) {
            position = routeLength();
            return true;
        }
        if (position < m_trackLength) {
            // The overshoot past the junction goes on along the loop from 0: with a 6.0 loop, 6.5
            // moved by 1.0 gives 5.5, which becomes 0.5.
            position = m_trackLength - position;
        }
        return false;
    }
    position = start + distance;
    if (position < 0.0) {
        // Backward past 0 leads into the siding: 0.5 moved by -1.0 is -0.5, which becomes 6.5 on a
        // 6.0 loop.
        position = m_trackLength - position;
        if (position > routeLength()) {
            position = routeLength();
            return true;
        }
        return false;
    }
    position = std::fmod(position, m_trackLength);
    return false;
}

// Moves position by distance, negative for backward travel, and returns true when the end of the
// track stopped it.
bool Layout::move(double& position, double distance) const {
    if (m_spurLength > 0.0 && m_spurBackward) {
        return moveWithSiding(position, distance);
    }
    position += distance;
    if (m_routeKind == RouteKind::Line) {
        if (position < 0.0 || position > m_trackLength) {
            position = position < 0.0 ? 0.0 : m_trackLength;
            return true;
        }
        return false;
    }
    // With a 6.0 loop and a routeLength() of 8.0, 5.5 plus 1.0 stays 6.5, in the spur, while 7.5
    // plus 1.0 is held at 8.0.
    if (m_spurLength > 0.0) {
        // Forward travel never wraps here: past the loop's end it runs into the spur.
        if (position > routeLength()) {
            position = routeLength();
            return true;
        }
        if (position >= 0.0) {
            return false;
        }
    }
    // fmod keeps the sign, so a backward move past 0 needs one more loop length: on a 6.0 loop,
    // 0.5 moved by -1.0 gives -0.5, then 5.5.
    position = std::fmod(position, m_trackLength);
    if (position < 0.0) {
        position += m_trackLength;
    }
    return false;
}

} // namespace station
