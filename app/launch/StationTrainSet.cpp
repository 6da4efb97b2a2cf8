#include "app/launch/StationTrainSet.h"

#include "app/launch/StationHost.h"
#include "trainset/TrainSetPanel.h"

#include <iostream>

void StationTrainSet::UseLayout(int layoutId) {
    StationHost* host = StationHost::Instance();
    if (host == nullptr || host->GetLayoutId() == layoutId) {
        return;
    }
    std::string error;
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

engine::Node* StationTrainSet::CreatePanel(std::function<std::vector<engine::Rect>()> keepClear) {
    return TrainSetPanel::create(
        []() -> const station::SimulatedStation* {
            StationHost* host = StationHost::Instance();
            return host != nullptr ? &host->GetStation() : nullptr;
        },
        std::move(keepClear));
}
