#pragma once

#include "driving/cab/RailRoadVisualObject.h"
#include "engine/scene/Node.h"

#include <deque>
#include <list>
#include <memory>

class StoryData;

// The cab's scrolling landscape: rail parts and props drifting towards the viewer at the loco's speed,
// spawned at the far line and parked in pools when they leave the screen. It draws below the track
// picture; the rails' overlays draw above it, on a node of their own that the scene places at once.
class RailRoadLandscape : public engine::Node {
public:
    using VisualObjects = std::list<std::unique_ptr<RailRoadVisualObject>>;

    RailRoadLandscape(const StoryData* story, engine::Vec2 vanishingPoint);
    static RailRoadLandscape* create(const StoryData* story, engine::Vec2 vanishingPoint);
    bool init() override;

    // Moves everything one frame on; forward is the loco's direction.
    void UpdateRailRoad(float dt, int kmh, bool forward);
    void SpawnRailRoadPart(bool forward);
    void UpdateProp(float dt, int kmh, bool forward);
    void SpawnRandomProp(bool forward);
    // Fills the screen as if the loco had been driving for a while.
    void Prefill(bool forward);

    engine::Node* GetOverlay() const { return m_overlay; }
    float GetFarLine() const { return m_vanishingPoint.y - 40.0f; }
    float ScaleAcordingToYPosition(float y) const { return 1.0f - y / m_vanishingPoint.y; }
    int GetRailSpawnLine() const { return m_railSpawnLine; }
    const VisualObjects& GetActiveRails() const { return m_activeRails; }
    std::size_t GetRailPoolSize() const { return m_railPool.size(); }
    const VisualObjects& GetActiveProps() const { return m_activeProps; }
    std::size_t GetPropPoolSize() const { return m_propPool.size(); }

private:
    // Nearer objects draw above farther ones, on the ground and on the overlay.
    int GroundOrder(float y) const;
    int OverlayOrder(float y) const;

    const StoryData* m_story;
    engine::Vec2 m_vanishingPoint;
    engine::Node* m_overlay = nullptr;
    int m_railSpawnLine = -200;
    bool m_lastDirection = true;
    VisualObjects m_activeRails;
    std::deque<std::unique_ptr<RailRoadVisualObject>> m_railPool;
    float m_railDistance = 0.0f;
    VisualObjects m_activeProps;
    VisualObjects m_propPool;
    float m_propDistance = 0.0f;
    float m_propGap = 0.0f;
};
