/*
 * Places two dials over the cab picture and moves them each frame. init makes them, FitToCabin
 * must run once the picture's size is known, and Update passes on the speed and the lever.
 */
#include "driving/cab/CabDashboard.h"

#include "driving/widgets/DashboardDial.h"

#include <utility>

namespace {

// The bezels' centres in the cab pictures (1024 x 768, y up), where the pictures draw no needle.
constexpr float kCabWidth = 1024.0f;
constexpr float kCabHeight = 768.0f;
const engine::Vec2 kSpeedCentre(300.0f, 66.0f);
const engine::Vec2 kLeverCentre(724.0f, 66.0f);

} // namespace

CabDashboard* CabDashboard::create() {
    return engine::createAutoreleased<CabDashboard>();
}

bool CabDashboard::init() {
    setName("CabDashboard");
    // The speed runs from 0 to 1, while the lever runs from -1 to 1 with neutral in the middle.
    m_speedDial = DashboardDial::create(kSpeedFace, 0.0f, 1.0f);
    m_leverDial = DashboardDial::create(kLeverFace, -1.0f, 1.0f);
    if (m_speedDial == nullptr || m_leverDial == nullptr) {
        return false;
    }
    m_speedDial->setName("speed_dial");
    m_leverDial->setName("lever_dial");
    addChild(m_speedDial);
    addChild(m_leverDial);
    return true;
}

void CabDashboard::FitToCabin(const engine::Size& cabin) {
    // A picture of 2048 x 1536 gives a scale of 2, so the speed dial moves from (300, 66) to (600,
    // 132) and doubles in size.
    const float scaleX = cabin.width / kCabWidth;
    const float scaleY = cabin.height / kCabHeight;
    for (auto [dial, centre] : {std::pair{m_speedDial, kSpeedCentre}, std::pair{m_leverDial, kLeverCentre}}) {
        dial->setPosition(centre.x * scaleX, centre.y * scaleY);
        dial->setScale(scaleX);
    }
}

void CabDashboard::Update(float dt, float speed, float lever) {
    m_speedDial->SetValue(speed);
    m_leverDial->SetValue(lever);
    m_speedDial->Step(dt);
    m_leverDial->Step(dt);
}
