/*
 * Keeps the passengers on board in seat order and sets up a player's hearts from the level's
 * state. A new passenger gets the lowest free seat, and the list is sorted again after each
 * boarding.
 */
#include "games/park/passenger/DrivingPassengerRuntimeData.h"

#include "content/LevelData.h"
#include "games/park/passenger/DrivingPassengerStateData.h"

#include <algorithm>

void DrivingPassengerRuntimeData::InitDifficultyValuesAccordingToStateData(LevelData* stateLevel,
                                                                           GameDifficulty difficulty) {
    // A missing level or the state of another game leaves the attempts unchanged.
    const auto* state = stateLevel != nullptr
                            ? dynamic_cast<const DrivingPassengerStateData*>(stateLevel->state.get())
                            : nullptr;
    if (state != nullptr) {
        EarnAttempts(state->GetLivesAccordingToDifficultLevel(difficulty), -1);
    }
}

// With seats 0, 1 and 3 taken the result is 2, so gaps left by passengers who got off are filled
// first.
int DrivingPassengerRuntimeData::GetFreeSeat() const {
    for (int seat = 0; seat < kSeats; ++seat) {
        const bool taken = std::any_of(passengers.begin(), passengers.end(),
                                       [seat](const auto& passenger) { return passenger->seat == seat; });
        if (!taken) {
            return seat;
        }
    }
    return -1;
}

// Takes ownership either way: a passenger who is refused is destroyed with the argument.
bool DrivingPassengerRuntimeData::PushBackPassenger(std::unique_ptr<PassengerData> passenger) {
    const int seat = GetFreeSeat();
    if (seat < 0 || !passenger) {
        return false;
    }
    passenger->seat = seat;
    passengers.push_back(std::move(passenger));
    // Needed because a passenger put into a gap is appended behind those with higher seats.
    OrderList();
    return true;
}

bool DrivingPassengerRuntimeData::SortAccordingToSeat(const std::unique_ptr<PassengerData>& a,
                                                      const std::unique_ptr<PassengerData>& b) {
    return a->seat < b->seat;
}

void DrivingPassengerRuntimeData::OrderList() {
    std::sort(passengers.begin(), passengers.end(), SortAccordingToSeat);
}
