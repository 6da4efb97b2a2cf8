/*
 * Counts how long a finger stays down and runs the callback once the full time is reached. A touch
 * inside the circle starts the count, update advances it each frame and redraws the ring, and
 * lifting the finger or leaving the screen sets it back to zero. The holding flag and the held
 * time are the whole state, and the ring is always drawn from the held time.
 */
#include "menus/frame/HoldToOpenButton.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kSegments = 48;
constexpr float kRingWidth = 9.0f;
constexpr float kPi = 3.14159265f;
const engine::Color4F kFace(0.16f, 0.33f, 0.6f, 0.9f);
const engine::Color4F kTrack(1.0f, 1.0f, 1.0f, 0.35f);
const engine::Color4F kFill(1.0f, 0.8f, 0.0f, 1.0f);

// The quad of one ring segment, clockwise from the top.
std::vector<engine::Vec2> segment(int index, float inner, float outer) {
    // Angles start at a quarter turn, the top, and decrease, which runs clockwise. With 48
    // segments each spans 7.5 degrees, so segment 12 begins at the right-hand side.
    const float a0 = kPi / 2.0f - 2.0f * kPi * static_cast<float>(index) / kSegments;
    const float a1 = kPi / 2.0f - 2.0f * kPi * static_cast<float>(index + 1) / kSegments;
    return {{inner * std::cos(a0), inner * std::sin(a0)},
            {outer * std::cos(a0), outer * std::sin(a0)},
            {outer * std::cos(a1), outer * std::sin(a1)},
            {inner * std::cos(a1), inner * std::sin(a1)}};
}

} // namespace

HoldToOpenButton* HoldToOpenButton::create(const std::string& caption, std::function<void()> onHeld) {
    return engine::createAutoreleased<HoldToOpenButton>(caption, std::move(onHeld));
}

bool HoldToOpenButton::init() {
    setName("parents_corner_hold");
    // The box is 84 by 84, which puts the centre at (kRadius, kRadius) in local coordinates; the
    // face, the ring, the label and the hit test all count on that.
    setContentSize(engine::Size(2.0f * kRadius, 2.0f * kRadius));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    auto* face = engine::DrawNode::create();
    std::vector<engine::Vec2> circle;
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / kSegments;
        // The face stops where the ring begins, at 42 - 9 = 33 from the centre.
        circle.emplace_back(kRadius + (kRadius - kRingWidth) * std::cos(angle),
                            kRadius + (kRadius - kRingWidth) * std::sin(angle));
    }
    face->drawPolygon(circle, kFace, 0.0f, kFace);
    addChild(face);

    m_ring = engine::DrawNode::create();
    // The segments are computed around (0, 0), so the ring node itself is moved to the centre.
    m_ring->setPosition(kRadius, kRadius);
    addChild(m_ring, 1);
    DrawRing();

    engine::Label* label = engine::Label::createWithTTF(
        m_caption, "Roboto-Black.ttf", 15.0f, engine::Size(2.0f * kRadius - 2.0f * kRingWidth, 0.0f),
        engine::TextHAlignment::CENTER);
    label->setPosition(kRadius, kRadius);
    // A long word reaches over the ring onto the screen behind it.
    SoundItemSupport::EdgeCaption(label);
    addChild(label, 2);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!Contains(touch)) {
            return false;
        }
        m_holding = true;
        // Each touch counts from zero; earlier short presses do not add up.
        m_held = 0.0f;
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { Release(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    scheduleUpdate();
    return true;
}

bool HoldToOpenButton::Contains(const engine::Touch* touch) const {
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    const float dx = local.x - kRadius;
    const float dy = local.y - kRadius;
    // Compares squared distances, which needs no root. The corners of the box lie outside the
    // circle and do not count.
    return dx * dx + dy * dy <= kRadius * kRadius;
}

void HoldToOpenButton::update(float dt) {
    if (!m_holding) {
        return;
    }
    // Capped so that a long frame cannot push the progress above 1.
    m_held = std::min(m_held + dt, kHoldSeconds);
    DrawRing();
    if (m_held < kHoldSeconds) {
        return;
    }
    // Once is enough: the finger may stay down while the next screen comes in.
    m_holding = false;
    // The state is reset before the callback runs, because the callback may change the scene and
    // take this button with it. Nothing may touch the members after the call.
    m_held = 0.0f;
    DrawRing();
    if (m_onHeld) {
        m_onHeld();
    }
}

void HoldToOpenButton::Release() {
    m_holding = false;
    m_held = 0.0f;
    DrawRing();
}

void HoldToOpenButton::onExit() {
    // Without this a button left in mid-hold would go on counting when its screen comes back, with
    // no finger on it.
    Release();
    engine::Node::onExit();
}

void HoldToOpenButton::DrawRing() {
    // Drawing adds to what the node already holds, so the old ring must be cleared first.
    m_ring->clear();
    // Rounded to the nearest whole segment: 1.5 of 3 s is 0.5 * 48 = 24 filled, the right half of
    // the ring.
    const int filled = static_cast<int>(std::lround(GetProgress() * kSegments));
    for (int i = 0; i < kSegments; ++i) {
        m_ring->drawPolygon(segment(i, kRadius - kRingWidth, kRadius), i < filled ? kFill : kTrack, 0.0f,
                            kTrack);
    }
}
