#pragma once

#include "driving/conditions/BaseCondition.h"

class CluedoStationOpener;

// The deduction game's drive: arriving at an action point and stopping on it in time opens its
// witnesses. The station just visited opens again only after another one. The step never ends by
// itself: the state is won or lost at the stations.
class DrivingCluedoCondition : public BaseCondition {
public:
    static DrivingCluedoCondition* create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                          CluedoStationOpener* stations);
    DrivingCluedoCondition(engine::Node* scene, DrivingConditionHost* drivingScene,
                           CluedoStationOpener* stations)
        : BaseCondition(scene, drivingScene), m_stations(stations) {}

    void UpdateCondition(float dt) override;
    void RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) override;
    void OnExitCondition() override;

    bool IsInStopPhase() const { return m_stopPhase; }
    RailroadTriggerPosition GetCandidatePosition() const { return m_candidate; }
    RailroadTriggerPosition GetLastVisitedPosition() const { return m_lastVisited; }

private:
    float precision() const;

    CluedoStationOpener* m_stations;
    bool m_stopPhase = false;
    float m_stopTimer = 0.0f;
    RailroadTriggerPosition m_candidate = RailroadTriggerPositionNone;
    RailroadTriggerPosition m_lastVisited = RailroadTriggerPositionNone;
};
