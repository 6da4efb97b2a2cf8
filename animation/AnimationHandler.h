#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class DelayTime;
class Node;
} // namespace engine
class AnimationActionData;
class AnimationScene;

// Carries out one action of a story sequence: works out its start from the time line, waits on the
// scene's clock and then does the action's work (again every repeatEvery seconds when set).
class AnimationHandler : public engine::Ref {
public:
    AnimationHandler(AnimationScene* scene, AnimationActionData* action);
    ~AnimationHandler() override = default;
    // For the engine's factory; a handler needs nothing more than its scene and action.
    bool init() { return true; }

    virtual void TriggerAnimation();
    // The base time of the action; enters the action's end time in the scene's table.
    virtual float GetEndtimeOfAnimation();
    virtual void HandleAnimation() = 0;
    virtual void RepeatAnimation();

    engine::DelayTime* GetDelayedTime(AnimationActionData* action, float base) const;

    // Screen point of a position code for a node (the grid of sevenths on the bottom edge, the
    // five-by-five grid of entry and exit points, the edge codes 101 to 105).
    static engine::Vec2 ComputeAnimationPosition(engine::Node* node, int code, int otherCode,
                                                 bool respectOrigin);

    AnimationScene* GetScene() const { return m_scene; }
    AnimationActionData* GetAction() const { return m_action; }

protected:
    // Base time B and end time B + atTime + duration + extra, entered under the action's id.
    float RecordEndTime(float extraDuration);
    // Puts an image or a text where its start position, offsets and the wide-screen lift say.
    void PlaceNode(engine::Node* node) const;

    AnimationScene* m_scene;
    AnimationActionData* m_action;
};
