/*
 * Goes over a line after it has been read and changes it in place. Apply checks the line's own
 * numbers and stations, then CheckLevel and CheckState go through each level. Single enum and
 * integer values pass through KeepWithin, which puts in a fallback, while bad list entries are
 * removed. Each change is reported to stderr through the Reporter, which carries the file name.
 */
#include "content/LineValueCheck.h"

#include "content/StoryData.h"

#include <algorithm>
#include <iostream>
#include <sstream>

namespace {

// Stations A to E.
constexpr int kLastStation = 4;
// The layouts that have a picture and a simulated track: 0 to 3.
constexpr int kLastLayout = 3;

// The value -1, which stands for none, is not a station; fields that may be unset test for it
// separately.
bool IsStation(int position) {
    return position >= 0 && position <= kLastStation;
}

class Reporter {
public:
    explicit Reporter(const StoryData& line) : m_file(line.fileName) {}

    template <typename Value>
    void Report(const std::string& where, const std::string& element, Value value, const std::string& allowed,
                const std::string& instead) const {
        std::ostringstream line;
        line << "content: " << m_file << ": " << where << "<" << element << "> " << value
             << " is out of range (" << allowed << "); " << instead;
        std::cerr << line.str() << std::endl;
    }

private:
    std::string m_file;
};

// The caller works out whether the value is allowed. The field is cast to int so that enum values
// print as numbers, and fallbackText has to be kept in step with fallback by hand.
template <typename Field>
void KeepWithin(const Reporter& reporter, const std::string& where, const std::string& element, Field& field,
                bool allowed, const std::string& range, Field fallback, const std::string& fallbackText) {
    if (allowed) {
        return;
    }
    reporter.Report(where, element, static_cast<int>(field), range, "using " + fallbackText);
    field = fallback;
}

void CheckState(const Reporter& reporter, const std::string& where, StateData& state, bool gameLine) {
    const int start = static_cast<int>(state.startPosition);
    // A start of 99 passes in a game line, while in a story line it is reported and becomes -1.
    KeepWithin(reporter, where, "startPosition position", state.startPosition,
               start == -1 || IsStation(start) || (gameLine && (start == 99 || start == 100)),
               gameLine ? "-1 for none, 0 to 4, 99 or 100" : "-1 for none or 0 to 4",
               RailroadTriggerPositionNone, "-1, no start station");
    auto& targets = state.targets;
    // The test runs once per target, so each bad one gives exactly one line on stderr. The kept
    // targets move forward in their old order and erase cuts off the rest; the list can end up
    // empty.
    targets.erase(
        std::remove_if(targets.begin(), targets.end(),
                       [&](const std::shared_ptr<RailroadTrigger>& target) {
                           const int position = static_cast<int>(target->position);
                           if (IsStation(position) ||
                               (gameLine && (position == 99 || (position >= 101 && position <= 103))))
                               return false;
                           reporter.Report(where, "targetPosition position", position,
                                           gameLine ? "0 to 4, 99 or 101 to 103" : "0 to 4",
                                           "the target is left out");
                           return true;
                       }),
        targets.end());
    const int obstacle = static_cast<int>(state.obstacle);
    KeepWithin(reporter, where, "obstacle", state.obstacle, obstacle == -1 || IsStation(obstacle),
               "-1 for none or 0 to 4", RailroadTriggerPositionNone, "-1, no obstacle");
    const int loco = static_cast<int>(state.locoType);
    KeepWithin(reporter, where, "locoType", state.locoType,
               (loco >= LocoTypeNorma && loco <= LocoTypeAI) || loco == LocoTypeNone,
               "0 to 3, or 99 for a choice", LocoTypeNone, "99, the player chooses");
    // A driving time of 0 already means no time limit.
    if (state.drivingTime < 0.0f) {
        reporter.Report(where, "drivingTime", state.drivingTime, "0 for no limit or more",
                        "using 0, no time limit");
        state.drivingTime = 0.0f;
    }
    // No stop is ever within 0 seconds: a precision of 0 would lose every drive at its first stop.
    if (state.precision <= 0.0f) {
        // The fallback comes from a freshly built StateData, so it follows the default in that
        // class and is not repeated here.
        const float fallback = StateData().precision;
        reporter.Report(where, "precision", state.precision, "above 0",
                        "using " + std::to_string(static_cast<int>(fallback)) + " seconds");
        state.precision = fallback;
    }
}

void CheckLevel(const Reporter& reporter, LevelData& level, bool gameLine) {
    // The trailing blank is needed, since Report writes the element straight after this text.
    const std::string where = "level " + std::to_string(level.id) + " ";
    auto& triggers = level.triggerPositions;
    // If no station is left, the list is empty and LevelData no longer ties the level to a
    // detector, so it is never skipped.
    triggers.erase(std::remove_if(triggers.begin(), triggers.end(),
                                  [&](RailroadTriggerPosition position) {
                                      if (IsStation(static_cast<int>(position)))
                                          return false;
                                      reporter.Report(where, "onlyTriggerInTrigger",
                                                      static_cast<int>(position), "0 to 4",
                                                      "the station is left out");
                                      return true;
                                  }),
                   triggers.end());
    if (level.state) {
        CheckState(reporter, where, *level.state, gameLine);
    }
}

} // namespace

void LineValueCheck::Apply(StoryData& line, Kind kind) {
    const Reporter reporter(line);
    KeepWithin(reporter, "", "storyRailroalLayoutID", line.storyRailroalLayoutID,
               line.storyRailroalLayoutID >= 0 && line.storyRailroalLayoutID <= kLastLayout, "0 to 3", 0,
               "0");
    KeepWithin(reporter, "", "storyPackage", line.package, line.package == 0 || line.package == 1,
               "0 for the park or 1 for the detective world", 0, "0, the park");
    auto& points = line.actionPoints;
    // Removing a station destroys its ActionPoint, as the vector owns it, so this has to run
    // before raw pointers to the stations are kept elsewhere.
    points.erase(std::remove_if(points.begin(), points.end(),
                                [&](const std::unique_ptr<ActionPoint>& point) {
                                    if (IsStation(static_cast<int>(point->position)))
                                        return false;
                                    reporter.Report("", "actionPoints id", static_cast<int>(point->position),
                                                    "0 to 4", "the station is left out");
                                    return true;
                                }),
                 points.end());
    // The levels themselves are kept even when entries in them were removed. Only game lines get
    // the wider ranges for starts and targets.
    for (const auto& level : line.levels) {
        CheckLevel(reporter, *level, kind == Kind::GameLine);
    }
}
