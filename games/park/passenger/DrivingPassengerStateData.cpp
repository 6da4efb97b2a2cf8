/*
 * Reads the passenger game's settings from a level's XML children, turns them into hearts and
 * timer lengths, and builds the next random level out of the current one. The parsed numbers stay
 * in the fields as they came; the minimum of one second is applied only when a getter is asked. A
 * random level starts as a copy of this state, then gets one drawn change, so levels played in a
 * row add their changes up.
 */
#include "games/park/passenger/DrivingPassengerStateData.h"

#include "content/LevelData.h"
#include "content/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

void DrivingPassengerStateData::SerializeChildNode(std::string name, tinyxml2::XMLElement* child) {
    // The base class sees each child first, so elements that are not named below still reach it.
    StateData::SerializeChildNode(name, child);
    const std::string text = ElementText(child);
    if (name == "startPassengers") {
        startPassengers = StringToInt(text);
    } else if (name == "intervallPassenger") {
        intervallPassenger = StringToInt(text);
    } else if (name == "timerPassenger") {
        timerPassenger = StringToFloat(text);
    } else if (name == "useRaffTaff") {
        useRaffTaff = StringToBool(text);
    } else if (name == "hearts") {
        hearts = StringToInt(text);
    }
}

int DrivingPassengerStateData::GetLivesAccordingToDifficultLevel(GameDifficulty difficulty) const {
    // Without a level the number is 0 and the full base applies.
    const int number = level != nullptr ? level->id : 0;
    int base = 0;
    switch (difficulty) {
    case -1:
    case 0:
        base = 7;
        break;
    case 1:
        base = 6;
        break;
    case 2:
        base = 5;
        break;
    default:
        return 0;
    }
    // Level 2 on medium gives 6 - 2 = 4 hearts; level 6 on hard would give -1 and is raised to 0.
    return std::max(base - number, 0);
}

// Replaces a too short value in the result only and leaves the field as it is: an interval still
// at its default of -1 is returned as 1.
float DrivingPassengerStateData::AtLeastShortest(float seconds, const char* element) const {
    if (seconds >= kShortestSeconds) {
        return seconds;
    }
    // The getters run every frame, so without this flag the message would flood the console.
    if (!m_reported) {
        m_reported = true;
        std::cout << "passenger state: \"" << element << "\" is " << seconds << ", playing with "
                  << kShortestSeconds << " s" << std::endl;
    }
    return kShortestSeconds;
}

float DrivingPassengerStateData::GetSpawnIntervalSeconds() const {
    return AtLeastShortest(static_cast<float>(intervallPassenger), "intervallPassenger");
}

float DrivingPassengerStateData::GetPatienceSeconds() const {
    return AtLeastShortest(timerPassenger, "timerPassenger");
}

std::unique_ptr<LevelData> DrivingPassengerStateData::GetNextRandomLevel(const LevelData* previous) const {
    if (previous == nullptr) {
        return nullptr;
    }
    // The new level needs a predecessor to follow, which is why null ends the method above.
    std::unique_ptr<LevelData> next = LevelData::FollowingLevel(*previous);
    if (next->id == 4) {
        next->newFeature = 24;
    }
    auto state = std::make_unique<DrivingPassengerStateData>(*this);
    IncreaseDifficulty(*state, *this);
    // The state points back at the level that will own it. The level lives on the heap, so the
    // pointer stays valid when the unique_ptr is returned.
    state->level = next.get();
    next->state = std::move(state);
    return next;
}

void DrivingPassengerStateData::IncreaseDifficulty(DrivingPassengerStateData& next,
                                                   const DrivingPassengerStateData& previous) {
    next.startPassengers = previous.startPassengers;
    next.intervallPassenger = previous.intervallPassenger;
    next.timerPassenger = previous.timerPassenger;
    next.useRaffTaff = true;
    next.hearts = previous.hearts;
    Localization* texts = Localization::Instance();
    switch (lrand48() % 3) {
    case 0:
        next.startPassengers = previous.startPassengers + 1;
        // One second shorter but not below 1: 5 becomes 4, 3 becomes 2, and 2, 1 or a missing -1
        // become 1.
        next.intervallPassenger = previous.intervallPassenger < 3 ? 1 : previous.intervallPassenger - 1;
        next.changeText = texts->Localize("random_change_more_passenger");
        next.obstacle = RailroadTriggerPositionNone;
        break;
    case 1:
        next.timerPassenger = std::max(previous.timerPassenger - 2.0f, 1.0f);
        next.changeText = texts->Localize("random_change_less_waiting_time");
        next.obstacle = RailroadTriggerPositionNone;
        break;
    default:
        next.changeText = texts->Localize("random_change_obstacle");
        // Draws 0, 1 or 2, the number the map puts into the file name of the obstacle picture.
        next.obstacle = static_cast<RailroadTriggerPosition>(lrand48() % 3);
        break;
    }
}
