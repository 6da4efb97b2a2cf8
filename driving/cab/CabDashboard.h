#pragma once

#include "engine/scene/Node.h"

class DashboardDial;

// The two gauges in the cab's dashboard, over the round bezels the cab pictures leave for them:
// left the speedometer (the loco's speed, at rest at 0 when it stands, at the top at its top
// speed), right the lever's pull (up right while it drives, up left while it brakes, straight up
// in neutral), so a child sees the speed follow the lever with the loco's own inertia.
class CabDashboard : public engine::Node {
public:
    static constexpr const char* kSpeedFace = "dial_speed.png";
    static constexpr const char* kLeverFace = "dial_power.png";

    static CabDashboard* create();
    bool init() override;

    // Places the gauges on a cab picture of that size, scaled with it.
    void FitToCabin(const engine::Size& cabin);
    // speed: the share of the loco's top speed; lever: -1 full brake to 1 full drive.
    void Update(float dt, float speed, float lever);

    DashboardDial* GetSpeedDial() const { return m_speedDial; }
    DashboardDial* GetLeverDial() const { return m_leverDial; }

private:
    DashboardDial* m_speedDial = nullptr;
    DashboardDial* m_leverDial = nullptr;
};
