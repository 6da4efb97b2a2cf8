/*
 * Draws a gauge whose needle trails the value it is given. SetValue stores the clamped target
 * only; Step, called with a frame's seconds, brings the shown value closer and turns the needle
 * that init made.
 */
#include "driving/widgets/DashboardDial.h"

#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>

DashboardDial* DashboardDial::create(const std::string& faceImage, float minimum, float maximum) {
    return engine::createAutoreleased<DashboardDial>(faceImage, minimum, maximum);
}

DashboardDial::DashboardDial(std::string faceImage, float minimum, float maximum)
    : m_faceImage(std::move(faceImage)), m_minimum(minimum), m_maximum(maximum) {}

bool DashboardDial::init() {
    // Written negated so that a NaN bound fails too; an empty range would make AngleFor divide by
    // zero.
    if (!(m_maximum > m_minimum)) {
        return false;
    }
    setTexture(m_faceImage);
    m_value = std::clamp(0.0f, m_minimum, m_maximum);
    m_shown = m_value;
    m_needle = SoundItemSupport::CreateSpriteOrEmpty(kNeedleImage);
    m_needle->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    m_needle->setRotation(AngleFor(m_shown));
    addChild(m_needle, 1);
    return true;
}

float DashboardDial::AngleFor(float value) const {
    // In a range of 0 to 200, a value of 50 gives 0.25 and so -60 degrees.
    const float fraction = (std::clamp(value, m_minimum, m_maximum) - m_minimum) / (m_maximum - m_minimum);
    return (fraction * 2.0f - 1.0f) * kSweepDegrees;
}

void DashboardDial::SetValue(float value) {
    m_value = std::clamp(value, m_minimum, m_maximum);
}

void DashboardDial::Step(float dt) {
    // The exponential makes the glide independent of the frame rate; a negative dt moves nothing.
    const float share = 1.0f - std::exp(-std::max(dt, 0.0f) / kGlideSeconds);
    m_shown += (m_value - m_shown) * share;
    // Settled within a hair of the value: at rest exactly there, so a standing loco reads 0.
    if (std::fabs(m_value - m_shown) < (m_maximum - m_minimum) * 1e-3f) {
        m_shown = m_value;
    }
    m_needle->setRotation(AngleFor(m_shown));
}
