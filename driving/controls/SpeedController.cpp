/*
 * Turns the height of a finger, or a requested number, into an action and a value from -1 to 1,
 * and shows both with a knob in a slot. Touches and SetLeverValue meet in checkState, which picks
 * the zone, sets the looks and moves the knob. A hold lies on top of this: the real action and
 * value are still tracked underneath while the getters report neutral.
 */
#include "driving/controls/SpeedController.h"

#include "app/state/GOD.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kKnobMargin = 85.0f;
// Glide times grow with the distance, so the knob's average speed is the same for short and long
// ways: 200 units take 0.06 seconds here and 0.08 on the way home.
constexpr float kGlideSecondsPerUnit = 0.0003f;
constexpr float kHomeSecondsPerUnit = 0.0004f;
constexpr int kKnobJumpLimit = 99;
constexpr float kAnimatingSeconds = 0.5f;
// Shares of the slot height. In a slot 500 high, braking reaches up to 240, neutral up to 260, and
// driving lies above. The two shares add up to 1, which checkState needs to reach full drive
// exactly at the top.
constexpr double kBrakeShare = 0.48;
constexpr double kNeutralShare = 0.52;
constexpr float kBlinkSeconds = 0.3f;
constexpr int kBlinkTag = 0x4E55;

struct LeverLooks {
    const char* knob;
    const char* fade;
};

LeverLooks looksFor(int action) {
    switch (action) {
    case SpeedController::kActionDrive:
        return {"butten_green.png", "slider_fade_background_green.png"};
    case SpeedController::kActionBrake:
        return {"butten_red.png", "slider_fade_background_red.png"};
    default:
        return {"butten_blue.png", "slider_fade_background_blue.png"};
    }
}

} // namespace

SpeedController* SpeedController::create() {
    return engine::createAutoreleased<SpeedController>();
}

bool SpeedController::init() {
    if (!setTexture("btn_background_slider.png")) {
        return false;
    }
    setName("SpeedController");
    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    m_fadeBackground = SoundItemSupport::CreateSpriteOrEmpty("slider_fade_background_blue.png");
    m_fadeBackground->setPosition(centre);
    addChild(m_fadeBackground, 100000);
    m_knob = SoundItemSupport::CreateSpriteOrEmpty("butten_blue.png");
    m_knob->setPosition(centre);
    // One z-order above the fade, so the knob is drawn over it.
    addChild(m_knob, 100001);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    return true;
}

// Changes the recorded state and the looks but not the knob's position, which callers move
// themselves. The action is set before releaseHold because that repaints from it; the last call
// covers a lever that was not held.
void SpeedController::SetNeutralState() {
    m_action = kActionNeutral;
    m_value = 0.0f;
    releaseHold();
    applyLooks(kActionNeutral);
}

void SpeedController::HoldUntilNeutral() {
    // The action stays at drive during a hold, so the flag must be tested too, or a second call
    // would start another blink over the first.
    if (m_action != kActionDrive || m_heldUntilNeutral) {
        return;
    }
    m_heldUntilNeutral = true;
    applyLooks(kActionBrake);
    auto* blink = engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(kBlinkSeconds, 60), engine::FadeTo::create(kBlinkSeconds, 255)));
    blink->setTag(kBlinkTag);
    m_fadeBackground->runAction(blink);
}

void SpeedController::releaseHold() {
    if (!m_heldUntilNeutral) {
        return;
    }
    m_heldUntilNeutral = false;
    m_fadeBackground->stopActionByTag(kBlinkTag);
    // A stopped blink can leave the opacity anywhere between 60 and 255, so full opacity is put
    // back.
    m_fadeBackground->setOpacity(255);
    applyLooks(m_action);
}

void SpeedController::applyLooks(int action) {
    const LeverLooks looks = looksFor(action);
    m_knob->setTexture(looks.knob);
    m_fadeBackground->setTexture(looks.fade);
}

void SpeedController::checkState(float y) {
    const int height = static_cast<int>(getContentSize().height);
    const auto brakeLine = static_cast<float>(height * kBrakeShare);
    const auto neutralLine = static_cast<float>(height * kNeutralShare);
    if (y <= brakeLine) {
        if (m_action != kActionBrake) {
            m_action = kActionBrake;
            applyLooks(kActionBrake);
        }
        // Comes after the action is set, so that a released lever is repainted with the brake
        // looks.
        releaseHold();
        // With the brake line at 240, a height of 120 gives -0.5 and the bottom gives -1; a touch
        // below the slot is cut off there.
        m_value = std::max(y / brakeLine - 1.0f, -1.0f);
    } else if (y <= neutralLine) {
        if (m_action != kActionNeutral || m_heldUntilNeutral) {
            SetNeutralState();
        }
    } else {
        if (m_action != kActionDrive) {
            m_action = kActionDrive;
            if (!m_heldUntilNeutral) {
                applyLooks(kActionDrive);
            }
        }
        // Measured from the brake line, not the neutral line, so driving starts with a small push:
        // in a slot 500 high, just above 260 gives 20 / 260, about 0.08, and the top gives 260 /
        // 260 = 1.
        m_value = std::min((y - brakeLine) / neutralLine, 1.0f);
    }

    // Only the picture is limited: in a slot 500 high the knob stays between 85 and 415, while the
    // value above was taken from the unlimited height. The slot must be at least 170 high for
    // std::clamp to have a valid range.
    const float target = std::clamp(y, kKnobMargin, static_cast<float>(height) - kKnobMargin);
    const int distance = std::abs(static_cast<int>(m_knob->getPositionY() - target));
    if (distance > kKnobJumpLimit && !m_animating) {
        // A long slide glides, so the knob does not teleport under the finger; the next one within
        // half a second follows the finger directly.
        m_animating = true;
        scheduleOnce([this](float) { m_animating = false; }, kAnimatingSeconds, "SpeedControllerAnimating");
        glideKnob(target, kGlideSecondsPerUnit);
    } else {
        // A glide still running would pull the knob away from the position set next.
        m_knob->stopAllActions();
        m_knob->setPosition(getContentSize().width / 2, target);
    }
}

void SpeedController::SetLeverValue(float value) {
    // The height is cut to a whole number as in checkState, so both work with the same zone lines.
    const float height = static_cast<float>(static_cast<int>(getContentSize().height));
    const auto brakeLine = static_cast<float>(height * kBrakeShare);
    const auto neutralLine = static_cast<float>(height * kNeutralShare);
    value = std::clamp(value, -1.0f, 1.0f);
    // The gliding branch of checkState does not stop earlier actions itself, so an old glide has
    // to end here.
    m_knob->stopAllActions();
    if (value < 0.0f) {
        // Reverses the brake formula of checkState: with the line at 240, -0.5 gives the height
        // 120, which is read back as -0.5.
        checkState((value + 1.0f) * brakeLine);
    } else if (value == 0.0f) {
        checkState(height / 2);
    } else {
        // The smallest drive value sits just above the neutral band.
        checkState(std::max(brakeLine + value * neutralLine, std::nextafter(neutralLine, height)));
    }
}

void SpeedController::glideKnob(float targetY, float secondsPerUnit) {
    const int distance = std::abs(static_cast<int>(m_knob->getPositionY() - targetY));
    m_knob->runAction(engine::MoveTo::create(static_cast<float>(distance) * secondsPerUnit,
                                             engine::Vec2(getContentSize().width / 2, targetY)));
}

// The state turns neutral at once, not when the knob arrives, so readers see neutral during the
// whole glide.
void SpeedController::glideKnobHome() {
    m_knob->stopAllActions();
    SetNeutralState();
    glideKnob(getContentSize().height / 2, kHomeSecondsPerUnit);
}

bool SpeedController::containsTouch(const engine::Touch& touch) const {
    const engine::Vec2 point =
        getParent() != nullptr ? getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
    return getBoundingBox().containsPoint(point);
}

// Treats the sprite's position as the middle of the slot: with the sprite at 300 and a height of
// 500, a touch at 300 gives 250.
float SpeedController::slotYForTouch(const engine::Touch& touch) const {
    const engine::Vec2 point =
        getParent() != nullptr ? getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
    return point.y - getPositionY() + getContentSize().height / 2;
}

bool SpeedController::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (GOD::Instance()->inputBlocked) {
        if (m_action != kActionNeutral) {
            glideKnobHome();
        }
        return true;
    }
    m_knob->stopAllActions();
    if (containsTouch(*touch)) {
        m_trackedTouch = touch->getId();
        checkState(slotYForTouch(*touch));
    }
    // Touches beside the lever are accepted too, so a finger that slides on to it later takes hold
    // in onTouchMoved.
    return true;
}

void SpeedController::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (GOD::Instance()->inputBlocked || !containsTouch(*touch)) {
        return;
    }
    // The last finger to move on the lever becomes the tracked one, and only its lifting sends the
    // knob home.
    m_trackedTouch = touch->getId();
    checkState(slotYForTouch(*touch));
}

void SpeedController::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Tests m_action rather than GetAction: a held lever reads as neutral but must still glide
    // home, which also ends its hold.
    if (GOD::Instance()->inputBlocked || touch->getId() != m_trackedTouch || m_action == kActionNeutral) {
        return;
    }
    glideKnobHome();
}
