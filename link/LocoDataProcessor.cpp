/*
 * Keeps the played loco's speed as a fraction-carrying step that each lever call raises, lowers
 * and clamps. The result passes through sendSpeed, which truncates it and drops commands that
 * would change nothing, while a stop bypasses that filter. The speed cap and the direction
 * listener are shared by all processors in the process; speed, direction and last sent step belong
 * to each one.
 */
#include "link/LocoDataProcessor.h"

#include "link/Network.h"

#include <algorithm>
#include <utility>

namespace {

// A function-local static is built on first use, so the listener can be installed even during
// static initialisation.
LocoDataProcessor::DirectionListener& directionListener() {
    static LocoDataProcessor::DirectionListener listener;
    return listener;
}

float& speedCap() {
    static float cap = 1.0f;
    return cap;
}

constexpr float kTurboFactor = 1.5f;

} // namespace

void LocoDataProcessor::setDirectionListener(DirectionListener listener) {
    directionListener() = std::move(listener);
}

void LocoDataProcessor::SetSpeedCap(float fraction) {
    speedCap() = std::clamp(fraction, kMinSpeedCap, 1.0f);
}

float LocoDataProcessor::GetSpeedCap() {
    return speedCap();
}

LocoDataProcessor::LocoDataProcessor(const LocoData& loco)
    : LocoDataProcessor(loco,
                        [](int speed, bool forward) { Network::Instance().SendSpeed(speed, forward); }) {}

LocoDataProcessor::LocoDataProcessor(const LocoData& loco, SpeedSender sender)
    : m_loco(loco), m_sender(std::move(sender)) {}

void LocoDataProcessor::speedControlAction(int action, float amount, LocoData* loco, bool direction,
                                           bool turbo) {
    speedControlAction(action, amount, loco, 1.0f, direction, turbo);
}

void LocoDataProcessor::speedControlAction(int action, float amount, LocoData* loco, float limit,
                                           bool direction, bool turbo) {
    // The passed loco lends only its acceleration and braking factors; the top speed below still
    // comes from the loco played.
    const LocoData& factors = loco ? *loco : m_loco;
    // The strictest fraction wins: a limit of 1 under a cap of 0.5 holds a 92.4 top at 46.2, sent
    // as step 46.
    const float cap = std::min({limit, 1.0f, speedCap()});
    const float turboFactor = turbo ? kTurboFactor : 1.0f;
    float speed = m_speed;
    if (direction != m_direction && action == kActionAccelerate) {
        // Against the direction of travel the lever brakes first; the loco turns once it stands.
        speed -= amount * factors.strongAcceleration * turboFactor;
    } else if (action == kActionBrake) {
        speed -= factors.brakeStep;
    } else if (action == kActionStrongAccelerate) {
        speed += amount * factors.strongAcceleration * turboFactor;
    } else if (action == kActionAccelerate) {
        speed += amount * factors.acceleration * turboFactor;
    }
    m_speed = std::max(speed, 0.0f);
    // The clamp to exactly 0 makes this comparison reliable. Speed 0.5 braked by 1.0 becomes 0 and
    // turns the loco in this call; it gains speed the new way from the next one.
    if (direction != m_direction && m_speed == 0.0f) {
        m_direction = direction;
    }
    const float top = m_loco.GetHalvorMaxSpeed(turbo) * cap;
    if (m_speed >= top) {
        m_speed = top;
    }
    if (const DirectionListener& listener = directionListener()) {
        // The listener hears the direction asked for, even while the loco is still rolling the
        // other way.
        listener(direction);
    }
    sendSpeed(false);
}

void LocoDataProcessor::sendSpeed(bool) {
    const int step = static_cast<int>(m_speed);
    // Compares whole steps, so moving from 46.2 to 46.9 sends nothing.
    if (step == m_sentSpeed && m_direction == m_sentDirection) {
        return;
    }
    m_sentSpeed = step;
    m_sentDirection = m_direction;
    if (m_sender) {
        m_sender(step, m_direction);
    }
}

void LocoDataProcessor::sendSpeedImmediatly(bool) {
    m_sentSpeed = static_cast<int>(m_speed);
    if (m_sender) {
        m_sender(m_sentSpeed, m_direction);
    }
}

void LocoDataProcessor::StopLoco() {
    m_speed = 0.0f;
    sendSpeedImmediatly(false);
}

int LocoDataProcessor::getKmh(bool turbo) const {
    const float top = m_loco.GetHalvorMaxSpeed(turbo);
    // A type with top speed 0 would otherwise divide by zero.
    if (top <= 0.0f) {
        return 0;
    }
    return static_cast<int>(m_speed / top * static_cast<float>(m_loco.topSpeed));
}

int LocoDataProcessor::getMaxSpeedInKmH(bool turbo) const {
    return turbo ? m_loco.turboTopSpeed : m_loco.topSpeed;
}

std::string LocoDataProcessor::getLocoSpeedKMHString(bool turbo) const {
    return std::to_string(getKmh(turbo)) + " kmh";
}
