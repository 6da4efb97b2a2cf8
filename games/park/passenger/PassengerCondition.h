#pragma once

#include "driving/conditions/BaseCondition.h"

class DrivingPassengerStateData;
class PassengerGameHost;

// The passenger round: passengers appear at the stations and wait a while for the train, each with
// a destination. When the loco stops at a station within the stop window, the riders for it get
// off (a star each), then the waiting ones board while seats are free, and a waiting troublemaker is
// picked up. A passenger who gives up costs a heart; a troublemaker who gives up loses the game.
class PassengerCondition : public BaseCondition {
public:
    static PassengerCondition* create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                      PassengerGameHost* game, DrivingPassengerStateData* state);
    PassengerCondition(engine::Node* scene, DrivingConditionHost* drivingScene, PassengerGameHost* game,
                       DrivingPassengerStateData* state);

    void OnEnterCondition() override;
    void UpdateCondition(float dt) override;
    void OnExitCondition() override;
    void RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) override;

    void CreateStartPassengers();
    void CreateNewPassenger();
    // A station with room for one more waiting passenger, or none when all are full.
    RailroadTriggerPosition GetPossibleRandomLocation() const;
    // A destination other than exclude: any station in a game, mostly E in a story.
    RailroadTriggerPosition GetPossibleTarget(RailroadTriggerPosition exclude) const;
    void SpawnPassengerInIntervall(float dt);
    void SpawnRaffInIntervall(float dt);
    void UpdatePassengerTimer(float dt);
    void UpdateRaffTimer(float dt);
    void UpdatePrecisionView(float dt);
    void RemoveAllPassengersForPositionAndEarnStars(RailroadTriggerPosition position);
    void PutAllPassengersFromPositionInTrain(RailroadTriggerPosition position);
    void RemoveRaff(RailroadTriggerPosition position);

    bool IsStopWindowOpen() const { return m_stopWindowOpen; }
    float GetRaffSpawnTimer() const { return m_raffSpawnTimer; }

private:
    void PlaceRaff();
    bool AnyRaffWaiting() const;

    PassengerGameHost* m_game;
    DrivingPassengerStateData* m_state;
    RailroadTriggerPosition m_arrivedAt = RailroadTriggerPositionNone;
    bool m_stopWindowOpen = false;
    float m_stopTimer = 0.0f;
    float m_passengerSpawnTimer = 0.0f;
    float m_raffSpawnTimer = -1.0f;
    bool m_ended = false;
};
