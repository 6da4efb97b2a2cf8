#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// Wraps the scene a push or replace brings in and animates the switch. The director unwraps it:
// the stack and getRunningScene() hold the wrapped scene, the transition only draws the change.
class TransitionScene : public Scene {
public:
    ~TransitionScene() override;

    Scene* getInScene() const { return m_inScene; }
    float getDuration() const { return m_duration; }
    float getElapsed() const { return m_elapsed; }
    // 0 at the start of the switch, 1 at its end.
    float getProgress() const;

    // Called by the director when the switch starts; `outgoing` may be null (first scene).
    void begin(Scene* outgoing);
    // Advances the animation; true once it has run its whole duration.
    bool advance(float dt);
    // Drops the scenes it draws; the director does this when the switch is over.
    void end();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    TransitionScene(float duration, Scene* inScene);
    // Which scene shows at the current progress; the default shows the incoming one.
    virtual Scene* sceneToShow() const { return m_inScene; }
    virtual void onProgress(float progress) {}
    Scene* getOutScene() const { return m_outScene; }

private:
    Scene* m_inScene;
    Scene* m_outScene = nullptr;
    float m_duration;
    float m_elapsed = 0.0f;
};

} // namespace engine
