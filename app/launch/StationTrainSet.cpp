/*
 * Passes the game's requests for the train set on to the built-in station and creates the views
 * that draw it. Requests look up the host at the time of the call and do nothing when none is
 * started, so screens can make them without asking which train set is in use. The station belongs
 * to the host; nothing here keeps a pointer to it between calls.
 */
#include "app/launch/StationTrainSet.h"

#include "app/launch/StationHost.h"
#include "content/StoryData.h"
#include "trainset/TrainSetPanel.h"
#include "trainset/TrainSetView.h"

#include <iostream>

void StationTrainSet::UseLayout(int layoutId) {
    StationHost* host = StationHost::Instance();
    // Asking for the layout already in use leaves the station untouched.
    if (host == nullptr || host->GetLayoutId() == layoutId) {
        return;
    }
    std::string error;
    // On failure the host keeps its old layout id, so a later request for the same layout is tried
    // again.
    if (!host->SetLayout(layoutId, error)) {
        std::cerr << "railplay: the built-in train set keeps its track: " << error << std::endl;
    }
}

void StationTrainSet::LayOutMemoryCards(int count) {
    if (StationHost* host = StationHost::Instance()) {
        host->GetStation().layOutMemoryCards(count);
    }
}

void StationTrainSet::LoadWagon() {
    if (StationHost* host = StationHost::Instance()) {
        host->GetStation().loadWagon();
    }
}

void StationTrainSet::LayOutBags(const std::vector<std::string>& colours) {
    if (StationHost* host = StationHost::Instance()) {
        host->GetStation().layOutBags(colours);
    }
}

void StationTrainSet::LayOutPackages(int count) {
    if (StationHost* host = StationHost::Instance()) {
        host->GetStation().layOutPackages(count);
    }
}

void StationTrainSet::OpenPackage(bool holdsLoot) {
    if (StationHost* host = StationHost::Instance()) {
        host->GetStation().openPackage(holdsLoot);
    }
}

void StationTrainSet::ClearGameThings() {
    if (StationHost* host = StationHost::Instance()) {
        host->GetStation().clearGameThings();
    }
}

namespace {

// Handed to the views as a function, because stopping or restarting the host destroys the station
// object.
const station::SimulatedStation* BuiltInStation() {
    StationHost* host = StationHost::Instance();
    return host != nullptr ? &host->GetStation() : nullptr;
}

} // namespace

engine::Node* StationTrainSet::CreateLayoutView(engine::Size size, const StoryData& story,
                                                std::vector<std::pair<int, int>> route, bool reverse) {
    TrainSetView* view = TrainSetView::create(BuiltInStation, size);
    std::array<TrainSetView::StationSign, 5> stations;
    // The detector index is also the trigger position and the place in the array, so the detector
    // count must not exceed 5. Positions without an action point keep a default sign.
    for (int i = 0; i < station::Layout::kDetectors; ++i) {
        if (const ActionPoint* point = story.GetActionPoint(static_cast<RailroadTriggerPosition>(i))) {
            stations[static_cast<std::size_t>(i)] = {
                engine::Vec2(static_cast<float>(point->x), static_cast<float>(point->y)), point->locationIcon,
                point->color};
        }
    }
    view->ShowStations(stations);
    // A reversed state drives against the loop's counting: A, C, B.
    view->ShowRoute(std::move(route), reverse);
    return view;
}

engine::Node* StationTrainSet::CreatePanel(std::function<std::vector<engine::Rect>()> keepClear) {
    return TrainSetPanel::create(BuiltInStation, std::move(keepClear));
}
