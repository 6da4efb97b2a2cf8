/*
 * Moves rail parts and props along a fake perspective: a sprite's height on the screen sets its
 * speed, its scale and its drawing order. Each update first adds up dt times speed and spawns an
 * object when enough has gathered, then moves the active ones and parks those that left the
 * screen. Spawning comes first because a new or reused sprite gets its scale and order from the
 * moving loop of the same call. Parked sprites stay in the node tree, and the pools keep their
 * records for the next spawn.
 */
#include "driving/cab/RailRoadLandscape.h"

#include "content/PropObjectData.h"
#include "content/StoryData.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Measured against the sum of dt times km/h, not in screen units: at 50 km/h a part is due after
// 0.7 seconds.
constexpr float kRailSpawnDistance = 35.0f;
constexpr float kLeaveBelow = -200.0f;
constexpr float kPrefillDt = 0.2f;
constexpr int kPrefillKmh = 50;
// At 0.2 seconds a frame, 150 frames are 30 simulated seconds of rails alone; the 1500 after them
// are 300 seconds with props.
constexpr int kRailOnlyPrefillFrames = 150;
constexpr int kPrefillFrames = 1500;

engine::Size Visible() {
    return engine::Director::getInstance()->getVisibleSize();
}

} // namespace

RailRoadLandscape::RailRoadLandscape(const StoryData* story, engine::Vec2 vanishingPoint)
    : m_story(story), m_vanishingPoint(vanishingPoint) {}

RailRoadLandscape* RailRoadLandscape::create(const StoryData* story, engine::Vec2 vanishingPoint) {
    return engine::createAutoreleased<RailRoadLandscape>(story, vanishingPoint);
}

bool RailRoadLandscape::init() {
    if (!engine::Node::init()) {
        return false;
    }
    // Neither added as a child nor retained here, so the scene has to attach what GetOverlay()
    // returns. It must exist before the first rail is spawned, which puts its second sprite on it.
    m_overlay = engine::Node::create();
    return true;
}

// A lower y gives a higher order. With the vanishing point at 600, a sprite at 500 gets -9899 and
// one at 0 gets -9399, so the nearer one covers the farther and both stay below children at order
// 0.
int RailRoadLandscape::GroundOrder(float y) const {
    return static_cast<int>(m_vanishingPoint.y - y - 9999.0f);
}

int RailRoadLandscape::OverlayOrder(float y) const {
    return static_cast<int>(m_vanishingPoint.y - y + 1000.0f);
}

// The distance is signed, so after a change of direction it first runs back through zero. At 50
// km/h and dt 0.2 it grows by 10 a call: 10, 20, 30, then 40 passes 35, spawns a part and starts
// again from 0.
void RailRoadLandscape::UpdateRailRoad(float dt, int kmh, bool forward) {
    const float s = forward ? 1.0f : -1.0f;
    const float d = m_railDistance + s * dt * static_cast<float>(kmh);
    if (std::fabs(d) >= kRailSpawnDistance) {
        m_railDistance = 0.0f;
        SpawnRailRoadPart(forward);
    } else {
        m_railDistance = d;
    }
    const float farLine = GetFarLine();
    const float step = std::trunc(static_cast<float>(kmh) * 4.0f);
    for (auto it = m_activeRails.begin(); it != m_activeRails.end();) {
        RailRoadVisualObject& rail = **it;
        const engine::Vec2 position = rail.mainSprite->getPosition();
        // The lower limit counts only when driving forward. In reverse, parts enter at the bottom
        // on a line that may itself lie below -200, and would be parked at once. The upper test is
        // strict, so a part standing exactly on the far line is kept.
        if ((s > 0 && position.y < kLeaveBelow) || position.y > farLine) {
            // Parked where it is until it is reused.
            m_railPool.push_back(std::move(*it));
            it = m_activeRails.erase(it);
            continue;
        }
        // f is 1 at y = 0 and falls to 0 at the vanishing point. Squaring it slows far parts: at
        // 50 km/h a rail moves 200 units a second at y = 0, but only 50 halfway up, where f is
        // 0.5.
        const float f = ScaleAcordingToYPosition(position.y);
        const float y = position.y - s * step * f * f * dt;
        const auto scale = static_cast<float>((static_cast<double>(f) - 0.1) * 1.25);
        for (engine::Sprite* sprite : {rail.mainSprite, rail.secondSprite}) {
            sprite->setPosition(position.x, y);
            sprite->setScale(scale);
        }
        rail.mainSprite->setLocalZOrder(GroundOrder(y));
        rail.secondSprite->setLocalZOrder(OverlayOrder(y));
        ++it;
    }
}

// The spawn line is worked out afresh only when the direction changes, from the rails then active,
// so that new parts join on to the existing row. Later spawns in the same direction reuse that
// line.
void RailRoadLandscape::SpawnRailRoadPart(bool forward) {
    const bool direction = forward;
    if (direction != m_lastDirection) {
        if (direction) {
            // Turning forward only records the topmost rail's height and spawns nothing; the next
            // part is placed there once the distance has built up again. Turning backward takes
            // the lowest rail and goes on to spawn in the same call.
            int highest = 0;
            for (const auto& rail : m_activeRails) {
                highest = std::max(highest, static_cast<int>(rail->mainSprite->getPositionY()));
            }
            m_railSpawnLine = highest;
            m_lastDirection = direction;
            return;
        }
        int lowest = 0;
        for (const auto& rail : m_activeRails) {
            lowest = std::min(lowest, static_cast<int>(rail->mainSprite->getPositionY()));
        }
        m_railSpawnLine = lowest;
    }
    std::unique_ptr<RailRoadVisualObject> rail;
    if (!m_railPool.empty()) {
        rail = std::move(m_railPool.front());
        m_railPool.pop_front();
        // The sprites are still attached from their first use, so a reused part needs no addChild;
        // only its colour and place are set again.
        rail->mainSprite->setColor(engine::Color3B::WHITE);
    } else {
        const StoryData* story = m_story;
        rail = std::make_unique<RailRoadVisualObject>();
        rail->imageName = story != nullptr ? story->railTrackBackground : std::string();
        rail->mainSprite = SoundItemSupport::CreateSpriteOrEmpty(rail->imageName);
        rail->secondSprite =
            SoundItemSupport::CreateSpriteOrEmpty(story != nullptr ? story->railTrackOverlay : std::string());
        addChild(rail->mainSprite, -9999);
        m_overlay->addChild(rail->secondSprite, 100);
    }
    const engine::Vec2 place(m_vanishingPoint.x - 20.0f, static_cast<float>(m_railSpawnLine));
    for (engine::Sprite* sprite : {rail->mainSprite, rail->secondSprite}) {
        // The anchor is the middle of the lower edge, so scaling leaves the base of the part on
        // its position.
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0));
        sprite->setPosition(place);
    }
    m_activeRails.push_back(std::move(rail));
    m_lastDirection = direction;
}

void RailRoadLandscape::UpdateProp(float dt, int kmh, bool forward) {
    const float s = forward ? 1.0f : -1.0f;
    m_propDistance += s * dt * static_cast<float>(kmh);
    // The gap starts at 0, so the first call always gets here. Later gaps are the minimum plus a
    // random part below the maximum: with 30 and 100 they run from 30 to 129. Raising the range to
    // at least 1 keeps the modulo from dividing by zero.
    if (m_propGap <= std::fabs(m_propDistance)) {
        m_propDistance = 0.0f;
        const StoryData* story = m_story;
        const long range = story != nullptr ? std::max(story->propMaxSpawnPropability, 1) : 1;
        m_propGap =
            static_cast<float>(lrand48() % range + (story != nullptr ? story->propMinSpawnPropability : 0));
        SpawnRandomProp(forward);
    }
    const float farLine = GetFarLine();
    const float m = std::trunc(static_cast<float>(kmh) * 12.0f);
    for (auto it = m_activeProps.begin(); it != m_activeProps.end();) {
        RailRoadVisualObject& prop = **it;
        const engine::Vec2 p = prop.mainSprite->getPosition();
        if (p.y < kLeaveBelow || p.y > farLine) {
            // The sprite remains a child while pooled, so scale 0 is what hides it. The moving
            // loop sets a real scale when the prop is active again.
            prop.mainSprite->setScale(0);
            m_propPool.push_back(std::move(*it));
            it = m_activeProps.erase(it);
            continue;
        }
        const float f = ScaleAcordingToYPosition(p.y);
        // x and y share the same factor, so the path is a straight line although the speed changes
        // along it. SpawnRandomProp relies on this for reverse driving.
        const float x = p.x - s * prop.direction.x * m * f * f * dt;
        const float y = p.y - s * prop.direction.y * m * f * f * dt;
        const auto k = static_cast<float>((static_cast<double>(f) * 1.25 - 0.1) * 1.35);
        prop.mainSprite->setPosition(x, y);
        prop.mainSprite->setScale(prop.direction.x < 0 ? -k : k, k);
        prop.mainSprite->setLocalZOrder(GroundOrder(y));
        ++it;
    }
}

void RailRoadLandscape::SpawnRandomProp(bool forward) {
    const StoryData* story = m_story;
    if (story == nullptr || story->props.empty()) {
        return;
    }
    // r lies in [0, 1), and the first prop whose cumulative value reaches it wins, so the list has
    // to be in ascending order. With 0.2, 0.7 and 1.0, an r of 0.5 picks the second. The first
    // prop is the fallback when none reaches r.
    const double r = static_cast<double>(lrand48()) / 2147483648.0;
    const PropObjectData* chosen = story->props.front().get();
    for (const auto& prop : story->props) {
        if (prop->cumulativePropability >= r) {
            chosen = prop.get();
            break;
        }
    }
    std::unique_ptr<RailRoadVisualObject> object;
    const auto pooled = std::find_if(m_propPool.begin(), m_propPool.end(), [chosen](const auto& candidate) {
        return candidate->imageName == chosen->image;
    });
    if (pooled != m_propPool.end()) {
        object = std::move(*pooled);
        m_propPool.erase(pooled);
    } else {
        object = std::make_unique<RailRoadVisualObject>();
        object->imageName = chosen->image;
        object->mainSprite = SoundItemSupport::CreateSpriteOrEmpty(chosen->image);
        addChild(object->mainSprite);
    }
    object->mainSprite->setAnchorPoint(engine::Vec2(0.5f, 0));
    // n runs from 3 to 10, to either side. With 3 the length is about 3.16 and the direction about
    // (0.95, 0.32): three units across for each one down.
    const float n = 3.0f + static_cast<float>(lrand48() % 8);
    const float sideways = lrand48() % 2 == 0 ? -n : n;
    const float length = std::sqrt(sideways * sideways + 1.0f);
    object->direction = engine::Vec2(sideways / length, 1.0f / length);
    const float width = Visible().width;
    const float farLine = GetFarLine();
    if (forward) {
        object->mainSprite->setPosition(width * 0.5f, farLine);
    } else {
        // Where its path crosses y = -100, so it travels the same path in reverse.
        object->mainSprite->setPosition(
            width * 0.5f + object->direction.x * (-100.0f - farLine) / object->direction.y, -100.0f);
    }
    m_activeProps.push_back(std::move(object));
}

void RailRoadLandscape::Prefill(bool forward) {
    // For a vanishing point above 40 the truncation puts the line on or just below the far line,
    // so UpdateRailRoad doesn't park a new part at once.
    m_railSpawnLine = static_cast<int>(m_vanishingPoint.y - 40.0f);
    for (int i = 0; i < kRailOnlyPrefillFrames; ++i) {
        UpdateRailRoad(kPrefillDt, kPrefillKmh, forward);
    }
    for (int i = 0; i < kPrefillFrames; ++i) {
        UpdateRailRoad(kPrefillDt, kPrefillKmh, forward);
        UpdateProp(kPrefillDt, kPrefillKmh, forward);
    }
}
