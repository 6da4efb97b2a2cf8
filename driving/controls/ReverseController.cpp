/*
 * Turns vertical drags on a sprite into one of two directions, shown by two pictures. onTouchBegan
 * stores an anchor point, onTouchMoved measures the travel from it and calls SetDirection, which
 * callers without a touch can use as well. While input is blocked, neither handler changes the
 * anchor or the direction.
 */
#include "driving/controls/ReverseController.h"

#include "app/state/GOD.h"
#include "driving/controls/DragTouches.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

#include <cstdlib>

namespace {

constexpr int kFlickDistance = 30;

} // namespace

ReverseController* ReverseController::create() {
    return engine::createAutoreleased<ReverseController>();
}

bool ReverseController::init() {
    if (!setTexture("retour_schalter_oben.png")) {
        return false;
    }
    setName("ReverseController");
    ListenForDrags(
        this, [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); },
        [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); });
    return true;
}

void ReverseController::setVisible(bool visible) {
    engine::Sprite::setVisible(visible);
    m_shown = visible;
}

void ReverseController::SetDirection(bool forward) {
    // Leaving here when nothing changes keeps a long drag in one direction from clicking again and
    // again.
    if (forward == m_direction) {
        return;
    }
    m_direction = forward;
    engine::AudioEngine::getInstance().playEffect("btn_click.mp3", false, 1.0f, 0.0f, 1.0f);
    setTexture(forward ? "retour_schalter_oben.png" : "retour_schalter_unten.png");
}

// The bounding box is given in the parent's coordinates, so touches are converted to them before
// any comparison.
engine::Vec2 ReverseController::toParentSpace(const engine::Vec2& point) const {
    return getParent() != nullptr ? getParent()->convertToNodeSpace(point) : point;
}

bool ReverseController::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (GOD::Instance()->inputBlocked) {
        return true;
    }
    const engine::Vec2 point = toParentSpace(touch->getLocation());
    if (!getBoundingBox().containsPoint(point)) {
        return false;
    }
    m_anchor = point;
    return true;
}

void ReverseController::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (GOD::Instance()->inputBlocked) {
        return;
    }
    const engine::Vec2 point = toParentSpace(touch->getLocation());
    // Positive means down: from an anchor at 100 to a finger at 140 the distance is -40, which
    // passes the limit of 30 and selects forward.
    const int distance = static_cast<int>(m_anchor.y - point.y);
    if (std::abs(distance) <= kFlickDistance) {
        return;
    }
    // Moving the anchor along lets one drag flick several times: turning back takes another 31
    // whole units from this point.
    m_anchor = point;
    // The anchor lies above the finger when it moved down: backward.
    SetDirection(distance < 1);
}
