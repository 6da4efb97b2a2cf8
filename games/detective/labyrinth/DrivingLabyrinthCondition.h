#pragma once

#include "content/RailroadTrigger.h"
#include "driving/conditions/BaseCondition.h"
#include "menus/frame/CustomCallback.h"

class DrivingLabyrinthScene;

// The chase: the thief flees to a random city (A, B or C); the child drives there and stops before
// the thief's time is up. The time left over is the time allowed in the maze; escaping it wins,
// a missed maze costs a heart and starts a new leg, the thief catching up loses.
class DrivingLabyrinthCondition : public BaseCondition, public CustomCallback {
public:
    static DrivingLabyrinthCondition* create(engine::Node* scene, DrivingConditionHost* drivingScene,
                                             DrivingLabyrinthScene* labyrinthScene);
    DrivingLabyrinthCondition(engine::Node* scene, DrivingConditionHost* drivingScene,
                              DrivingLabyrinthScene* labyrinthScene)
        : BaseCondition(scene, drivingScene), m_labyrinthScene(labyrinthScene) {}

    void OnEnterCondition() override;
    void UpdateCondition(float dt) override;
    void RailroadTriggerChanged(RailroadTriggerPosition position, bool occupied) override;
    void ChooseNextRandomTriggerToReach();
    // The text display was closed: the state is lost (caught) or the maze begins.
    void CustomCallbackCall() override;
    void closeLabyrinthViewControllerSuccessfully(bool success);

    const RailroadTrigger& GetTarget() const { return m_target; }
    bool IsInStopPhase() const { return m_stopPhase; }
    bool IsCaught() const { return m_caught; }
    float GetLegClock() const { return m_legClock; }
    float GetMazeTimeLeft() const { return m_mazeTimeLeft; }

    // The city picture behind the maze of a target.
    static std::string CityImage(RailroadTriggerPosition target);

private:
    float EnemyTime() const;
    float Advantage() const;
    // The thief's time plus the lead the player brought into the leg.
    float LegTime() const;
    // Shows the time left of the running leg; returns it (negative once the thief is through).
    float ShowLegTimeLeft();
    void Caught();
    void StopSucceeded();

    DrivingLabyrinthScene* m_labyrinthScene;
    RailroadTrigger m_target;
    bool m_stopPhase = false;
    bool m_caught = false;
    float m_stopTimer = 0.0f;
    float m_legClock = -1.0f;
    float m_mazeTimeLeft = -1.0f;
    // The thief's lead when the loco stood on the target: the time the maze allows.
    float m_lead = 0.0f;
};
