#pragma once

#include "content/StateData.h"
#include "content/records/ContentTypes.h"

#include <memory>

// State record of the passenger game: how many passengers wait at the start, how often a new one
// comes and how long each waits, whether troublemakers appear, and the hearts of a story level.
class DrivingPassengerStateData : public StateData {
public:
    static constexpr int kWaitingLimit = 4;
    // The least a spawn interval or a patience can be, so that a missing value neither spawns a
    // passenger every frame nor divides by zero.
    static constexpr float kShortestSeconds = 1.0f;

    DrivingPassengerStateData() = default;
    DrivingPassengerStateData(const DrivingPassengerStateData& other) = default;

    std::unique_ptr<StateData> DeepCopy() const override {
        return std::make_unique<DrivingPassengerStateData>(*this);
    }
    void SerializeChildNode(std::string name, tinyxml2::XMLElement* child) override;
    std::unique_ptr<LevelData> GetNextRandomLevel(const LevelData* level) const override;
    // The next level's values: the previous ones with troublemakers on and one change drawn.
    static void IncreaseDifficulty(DrivingPassengerStateData& next,
                                   const DrivingPassengerStateData& previous);

    // 7, 6 or 5 hearts for easy (or none), medium and hard, less the level number, never below 0.
    int GetLivesAccordingToDifficultLevel(GameDifficulty difficulty) const;
    // The spawn interval and the patience, at least the shortest sensible value.
    float GetSpawnIntervalSeconds() const;
    float GetPatienceSeconds() const;

    int startPassengers = -1;
    int intervallPassenger = -1;
    float timerPassenger = -1.0f;
    int waitingLimit = kWaitingLimit;
    bool useRaffTaff = false;
    int hearts = -1;

private:
    float AtLeastShortest(float seconds, const char* element) const;
    mutable bool m_reported = false; // a missing value is named once per state
};
