/*
 * Turns a finger's path round the sprite's centre into signed angles that rotate the arm and go
 * out as kCrankValueChanged notifications. onTouchBegan stores the starting direction;
 * onTouchMoved compares the new direction with the stored one and passes a non-zero difference to
 * Turn. Other callers can enter at Turn directly, which makes no input check of its own.
 */
#include "games/park/reaction/ReactionCrankButton.h"

#include "app/state/GOD.h"
#include "driving/controls/DragTouches.h"
#include "engine/base/Value.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "games/park/reaction/DrivingReactionCondition.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

} // namespace

ReactionCrankButton* ReactionCrankButton::create() {
    return engine::createAutoreleased<ReactionCrankButton>();
}

bool ReactionCrankButton::init() {
    setTexture("btn_kurbel_background.png");
    setName("ReactionCrankButton");
    const engine::Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    m_glow = SoundItemSupport::CreateSpriteOrEmpty("glow_big.png");
    m_glow->setPosition(centre);
    m_glow->setVisible(false);
    addChild(m_glow, -1);
    m_arm = SoundItemSupport::CreateSpriteOrEmpty("btn_kurbel_normal.png");
    m_arm->setPosition(centre);
    addChild(m_arm, 1);
    ListenForDrags(
        this, [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); },
        [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); });
    return true;
}

// The dot product gives the size, from 0 to 180 degrees, and the cross product the sign. For a =
// (1, 0) and b = (0, 1) the cosine is 0 and crossZ is 1, so the result is -90; swapped, it is 90.
// Opposite directions have crossZ 0 and give 180.
float ReactionCrankButton::SignedAngle(const engine::Vec2& a, const engine::Vec2& b) {
    const float lengths = std::sqrt((a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y));
    // A zero vector, such as a finger exactly on the centre, has no direction and would divide by
    // zero.
    if (lengths <= 0.0f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const float cosine = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * kDegreesPerRadian;
    const float crossZ = a.x * b.y - a.y * b.x;
    return crossZ > 0.0f ? -degrees : degrees;
}

void ReactionCrankButton::Turn(float degrees) {
    m_arm->setRotation(m_arm->getRotation() + degrees);
    engine::NotificationCenter::getInstance().postNotification(DrivingReactionCondition::kCrankValueChanged,
                                                               engine::FloatValue::create(degrees));
}

void ReactionCrankButton::SetGlowVisible(bool visible) {
    m_glow->setVisible(visible);
}

engine::Vec2 ReactionCrankButton::DirectionTo(const engine::Vec2& worldPoint) const {
    const engine::Vec2 local = convertToNodeSpace(worldPoint);
    return engine::Vec2(local.x - getContentSize().width / 2, local.y - getContentSize().height / 2);
}

bool ReactionCrankButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (GOD::Instance()->inputBlocked || !isVisibleInTree() || getScale() <= 0.0f) {
        return false;
    }
    const engine::Size size = getContentSize();
    if (!engine::Rect(0, 0, size.width, size.height)
             .containsPoint(convertToNodeSpace(touch->getLocation()))) {
        return false;
    }
    m_lastDirection = DirectionTo(touch->getLocation());
    // Rotation 0 stands for the up-right diagonal, so a touch straight to the right, (40, 0), sets
    // 45 degrees. The arm jumps without a notification: grabbing the crank is not a turn.
    m_arm->setRotation(SignedAngle(engine::Vec2(1, 1), m_lastDirection));
    return true;
}

void ReactionCrankButton::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (GOD::Instance()->inputBlocked) {
        return;
    }
    const engine::Vec2 direction = DirectionTo(touch->getLocation());
    const float degrees = SignedAngle(m_lastDirection, direction);
    m_lastDirection = direction;
    if (degrees != 0.0f) {
        Turn(degrees);
    }
}
