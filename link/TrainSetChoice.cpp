/*
 * Keeps the train set choice in two places: a value held while the program runs and a string in
 * the settings store. Choose asks the installed switcher first, then updates both. Stored reads
 * the setting without changing the current value, so SetCurrent has to be called for a stored
 * choice to take effect here.
 */
#include "link/TrainSetChoice.h"

#include "engine/services/UserDefault.h"

#include <utility>

namespace {

TrainSetChoice::Switcher& switcher() {
    static TrainSetChoice::Switcher installed;
    return installed;
}

TrainSetChoice::TrainSet& current() {
    static TrainSetChoice::TrainSet trainSet = TrainSetChoice::TrainSet::NotChosen;
    return trainSet;
}

} // namespace

TrainSetChoice::TrainSet TrainSetChoice::Stored() {
    const std::string value = engine::UserDefault::getInstance().getStringForKey(kKey, "");
    if (value == Name(TrainSet::Real)) {
        return TrainSet::Real;
    }
    if (value == Name(TrainSet::Simulated)) {
        return TrainSet::Simulated;
    }
    // An absent setting and an unknown text both count as not chosen.
    return TrainSet::NotChosen;
}

const char* TrainSetChoice::Name(TrainSet trainSet) {
    switch (trainSet) {
    case TrainSet::Real:
        return "real";
    case TrainSet::Simulated:
        return "simulated";
    case TrainSet::NotChosen:
        break;
    }
    return "";
}

void TrainSetChoice::SetSwitcher(Switcher installed) {
    switcher() = std::move(installed);
}

TrainSetChoice::TrainSet TrainSetChoice::Current() {
    return current();
}

void TrainSetChoice::SetCurrent(TrainSet trainSet) {
    current() = trainSet;
}

bool TrainSetChoice::Choose(TrainSet trainSet, std::string& error) {
    if (trainSet == TrainSet::NotChosen) {
        error = "no train set named";
        return false;
    }
    // A refusal returns before anything is written, so the current and the stored choice stay as
    // they were.
    if (switcher() && !switcher()(trainSet, error)) {
        return false;
    }
    SetCurrent(trainSet);
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(kKey, Name(trainSet));
    store.flush();
    return true;
}
