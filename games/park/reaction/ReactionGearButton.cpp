/*
 * Reads vertical drags that start on the sprite and turns them into a two-position lever.
 * onTouchBegan sets the reference point, onTouchMoved measures the rise from it, and SetUp changes
 * the picture and posts the new state.
 */
#include "games/park/reaction/ReactionGearButton.h"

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

#include <cmath>

ReactionGearButton* ReactionGearButton::create() {
    return engine::createAutoreleased<ReactionGearButton>();
}

bool ReactionGearButton::init() {
    setTexture("btn_hebel_up.png");
    setName("ReactionGearButton");
    m_glow = SoundItemSupport::CreateSpriteOrEmpty("glow_small.png");
    m_glow->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    m_glow->setVisible(false);
    addChild(m_glow, -1);
    ListenForDrags(
        this, [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); },
        [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); });
    return true;
}

void ReactionGearButton::SetUp(bool up) {
    // Repeating the current position posts nothing, so observers hear of changes only. A first
    // SetUp(true) is silent too, since m_up starts true to match the picture set in init.
    if (up == m_up) {
        return;
    }
    m_up = up;
    setTexture(up ? "btn_hebel_up.png" : "btn_hebel_down.png");
    engine::NotificationCenter::getInstance().postNotification(DrivingReactionCondition::kGearValueChanged,
                                                               engine::BoolValue::create(up));
}

void ReactionGearButton::SetGlowVisible(bool visible) {
    m_glow->setVisible(visible);
}

bool ReactionGearButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (GOD::Instance()->inputBlocked || !isVisibleInTree() || getScale() <= 0.0f) {
        return false;
    }
    const engine::Vec2 point = touch->getLocation();
    const engine::Size size = getContentSize();
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(point))) {
        return false;
    }
    m_touchPoint = point;
    return true;
}

void ReactionGearButton::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (GOD::Instance()->inputBlocked) {
        return;
    }
    const engine::Vec2 point = touch->getLocation();
    const float rise = point.y - m_touchPoint.y;
    // The reference point stays put up to the threshold, so a slow drag adds up: from y 300, a
    // move to 350 does nothing and one to 381 exceeds 80 and puts the lever up.
    if (std::fabs(rise) <= kFlickDistance) {
        return;
    }
    // The next flick is measured from here, even if SetUp finds no change; after 381, the finger
    // must fall below 301 to put the lever down.
    m_touchPoint = point;
    SetUp(rise > 0.0f);
}
