#pragma once

#include "app/state/RuntimeData.h"
#include "games/park/passenger/PassengerData.h"

#include <memory>
#include <vector>

// A player's results in the passenger game: the passengers on board, in seat order, and the stars
// earned for passengers brought to their stations. The hearts are the attempts.
class DrivingPassengerRuntimeData : public RuntimeData {
public:
    static constexpr int kSeats = 6;

    using RuntimeData::RuntimeData;

    // Hearts come with each level, not with the difficulty.
    void InitDifficultyValues(GameDifficulty difficulty) override { SetAttemptsLeft(0); }
    void InitDifficultyValuesAccordingToStateData(LevelData* stateLevel, GameDifficulty difficulty) override;

    // The lowest seat nobody takes, or -1 when the train is full.
    int GetFreeSeat() const;
    // Seats the passenger on the lowest free seat; a full train takes nobody.
    bool PushBackPassenger(std::unique_ptr<PassengerData> passenger);
    void OrderList();
    static bool SortAccordingToSeat(const std::unique_ptr<PassengerData>& a,
                                    const std::unique_ptr<PassengerData>& b);

    std::vector<std::unique_ptr<PassengerData>> passengers;
    int stars = 0;
};
