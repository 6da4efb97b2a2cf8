/*
 * Registers two script commands that compare what the task screen and the train-set panel draw
 * with what a script line expects and, for the loco, with what the simulated station reports. The
 * handlers look up the running scene, the station host and the panel anew on every call, so
 * nothing found for one line is kept for the next. Each check returns an empty string when it
 * holds and otherwise a sentence telling what was seen, which the runner puts into its failure
 * message. The helpers in front do the geometry and the conversion from a letter to a detector.
 */
#include "app/launch/TrainSetScenarioCommands.h"

#include "app/launch/RunningScene.h"
#include "app/launch/StationHost.h"
#include "app/scenario/ScenarioRunner.h"
#include "driving/cab/PopupBoxes.h"
#include "driving/flow/TaskScene.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "trainset/TrackPlan.h"
#include "trainset/TrainSetGoods.h"
#include "trainset/TrainSetPanel.h"
#include "trainset/TrainSetView.h"

#include <cmath>
#include <string>

namespace {

using scenario::CommandResult;
using scenario::ScenarioLine;

// Maps one capital letter to a zero-based index: "A" gives 0 and "E" gives 4. Anything else, such
// as "a", "F" or "AB", gives -1, which a caller has to reject before using it as an index.
int DetectorIndex(const std::string& letter) {
    return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'E' ? letter[0] - 'A' : -1;
}

// How far the loco marker may be from the drawn stretch of a detector it occupies, in view units.
constexpr float kOnStretch = 6.0f;

// Judges only the drawing; whether the station has the detector occupied is for the caller to ask
// first.
std::string LocoOnStretch(const TrainSetView& view, const station::SimulatedStation& station, int index) {
    const station::Layout::Detector& detector = station.layout().detector(index);
    if (!detector.present) {
        return "the layout has no detector there";
    }
    // The plan is built from the view's own content size, because its points are compared directly
    // with the marker's position in that view.
    const TrackPlan plan(station.layout(), view.getContentSize());
    const engine::Vec2 marker = view.GetLocoMarkerPosition();
    // Starts far above the limit, so if the stretch yields no points the check fails instead of
    // passing. Distance is taken to the points, not to the lines between them: a marker 3 units
    // right of a point and 4 below it is 5 away, which is within 6.
    float nearest = 1e9f;
    for (const engine::Vec2& point : plan.Stretch(detector.start, detector.start + detector.length)) {
        nearest = std::min(nearest, std::hypot(point.x - marker.x, point.y - marker.y));
    }
    if (nearest > kOnStretch) {
        return "the loco is drawn " + std::to_string(nearest) + " units away from the detector's stretch";
    }
    return {};
}

// The casts cut off fractions, so corners at (10.8, 20.2) and (50.9, 60.0) read "(10, 20)-(50,
// 60)". The text is only for messages; the overlap test uses the exact floats.
std::string Describe(const engine::Rect& box) {
    return "(" + std::to_string(static_cast<int>(box.getMinX())) + ", " +
           std::to_string(static_cast<int>(box.getMinY())) + ")-(" +
           std::to_string(static_cast<int>(box.getMaxX())) + ", " +
           std::to_string(static_cast<int>(box.getMaxY())) + ")";
}

// A pop-up shows, the panel shows beside it, and it covers none of the pop-up's boxes as they are now.
std::string PanelLeavesPopupsClear(TrainSetPanel& panel) {
    const std::vector<engine::Rect> popups = PopupBoxes::On(panel.getParent());
    // Having no pop-up counts as a failure, since the check would otherwise pass without having
    // compared anything.
    if (popups.empty()) {
        return "no pop-up shows";
    }
    const engine::Rect shown = panel.GetShownBox();
    // A box without width means the panel is not drawn, which must not be mistaken for a panel
    // that keeps clear of the pop-ups.
    if (shown.size.width <= 0.0f) {
        return "the panel found no room beside the pop-up";
    }
    for (const engine::Rect& box : popups) {
        if (shown.intersectsRect(box)) {
            return "the panel at " + Describe(shown) + " covers " + Describe(box);
        }
    }
    return {};
}

} // namespace

void AddTrainSetScenarioCommands(scenario::ScenarioRunner& runner, engine::Harness& harness) {
    // expect-task-layout live | picture: the task screen shows the built-in set live in place of the
    // layout picture, or the picture.
    runner.addCommand("expect-task-layout", 1, 1, [](const ScenarioLine& line) -> CommandResult {
        const TaskScene* task = runningScene<TaskScene>();
        if (task == nullptr) {
            return "no task screen runs";
        }
        const engine::Node* live = task->GetLiveLayout();
        // Either node may be missing or hidden. The expected one must show and the other must not,
        // so a screen showing both or neither fails for either word.
        const bool liveShows = live != nullptr && live->isVisible();
        const engine::Node* picture = task->GetLayoutPicture();
        const bool pictureShows = picture != nullptr && picture->isVisible();
        const std::string& expected = line.words[1];
        if (expected == "live") {
            return liveShows && !pictureShows ? "" : "the layout picture shows, not the live set";
        }
        if (expected == "picture") {
            return pictureShows && !liveShows ? "" : "the live set shows, not the layout picture";
        }
        return "expects expect-task-layout live|picture";
    });
    // expect-trainset loco-at X | lit X | dark X | look small|large|hidden | cards-up N | cards-on-track N |
    // bags-at X N | bags-on-wagon N | packages-closed N | packages-open N | loot shown|hidden | clear popups
    // | placed home|beside
    runner.addCommand("expect-trainset", 2, 3, [&harness](const ScenarioLine& line) -> CommandResult {
        StationHost* host = StationHost::Instance();
        // The cast gives null both when no node has this name and when the node is of another
        // type. The branches below use the panel without asking again, so the check ends here if
        // it is missing.
        auto* panel = dynamic_cast<TrainSetPanel*>(harness.findNodeByName("trainset"));
        if (host == nullptr || panel == nullptr) {
            return "no train-set panel shows (it shows only with the built-in station)";
        }
        // The runner has already made sure of at least two arguments, so both words exist. Only
        // `bags-at` reads a third, and it checks the word count itself.
        const std::string& what = line.words[1];
        const std::string& value = line.words[2];
        // The enum value is the index into the table, so the words must stay in the enum's order
        // and a new look needs a new entry. The same holds for the load table below.
        if (what == "look") {
            static const char* const kLooks[] = {"small", "large", "hidden"};
            const char* shown = kLooks[static_cast<int>(panel->GetLook())];
            return value == shown ? "" : "the panel is " + std::string(shown);
        }
        if (what == "load") {
            static const char* const kLoads[] = {"none", "on", "fallen"};
            const char* shown = kLoads[static_cast<int>(panel->GetView()->GetLoad())];
            return value == shown ? "" : "the balancing object is " + std::string(shown);
        }
        // Any other value after `clear` falls through and ends at the detector message further
        // down.
        if (what == "clear" && value == "popups") {
            return PanelLeavesPopupsClear(*panel);
        }
        if (what == "placed") {
            const char* placed = panel->IsBesidePopups() ? "beside" : "home";
            return value == placed ? "" : "the panel is placed " + std::string(placed);
        }
        if (what == "cards-up" || what == "cards-on-track") {
            const TrainSetView& shown = *panel->GetView();
            const int count = what == "cards-up" ? shown.GetFaceUpCardCount() : shown.GetCardsOnTrack();
            // The counts are compared as text, so "3" matches a count of three but "03" does not.
            return std::to_string(count) == value ? ""
                                                  : "the view shows " + std::to_string(count) + " " + what;
        }
        // The goods node may be absent. The goods words then fall through, and a line such as
        // `loot shown` fails with the detector message, because "shown" is no letter from A to E.
        const auto* goods =
            dynamic_cast<const TrainSetGoods*>(panel->GetView()->getChildByName("trainset_goods"));
        if (goods != nullptr &&
            (what == "bags-on-wagon" || what == "packages-closed" || what == "packages-open")) {
            const int count = what == "bags-on-wagon"     ? goods->GetBagsOnWagon()
                              : what == "packages-closed" ? goods->GetClosedPackages()
                                                          : goods->GetOpenPackages();
            return std::to_string(count) == value ? ""
                                                  : "the view shows " + std::to_string(count) + " " + what;
        }
        if (goods != nullptr && what == "loot") {
            const char* shown = goods->IsLootShown() ? "shown" : "hidden";
            return value == shown ? "" : "the loot is " + std::string(shown);
        }
        // From here on the value must name a detector. An unknown check word therefore reaches the
        // usage text at the end only when its value is a letter from A to E.
        const int index = DetectorIndex(value);
        if (index < 0) {
            return "expects a detector A to E";
        }
        // The expected count is the last word here: `bags-at B 2` asks for index 1 and compares
        // the result with "2". Without a count the line falls through to the usage text.
        if (goods != nullptr && what == "bags-at" && line.words.size() == 4) {
            const int count = goods->GetBagsAt(index);
            return std::to_string(count) == line.words[3]
                       ? ""
                       : "the view shows " + std::to_string(count) + " bags at " + value;
        }
        const TrainSetView& view = *panel->GetView();
        // The station is asked before the drawing, so the message tells whether the detector is
        // free or the loco is merely drawn in the wrong place.
        if (what == "loco-at") {
            if (!host->GetStation().detectorOccupied(index)) {
                return "the station has detector " + value + " free";
            }
            return LocoOnStretch(view, host->GetStation(), index);
        }
        if (what == "lit" || what == "dark") {
            // Comparing two booleans serves both words: `dark C` holds when IsDetectorLit(2) is
            // false, because `what == "lit"` is false as well.
            return view.IsDetectorLit(index) == (what == "lit") ? ""
                                                                : "detector " + value + " is not " + what;
        }
        return "expects expect-trainset loco-at|lit|dark X, look small|large|hidden, cards-up N, "
               "cards-on-track N, bags-at X N, bags-on-wagon N, packages-closed N, packages-open N, "
               "loot shown|hidden, clear popups or placed home|beside";
    });
}
