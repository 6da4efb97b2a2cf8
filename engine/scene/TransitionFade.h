#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

// The old scene fades into a colour during the first half, the new one out of it in the second.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    TransitionFade(float duration, Scene* scene, const Color3B& color);
    bool init() override;

    // The colour's opacity over the scenes at the current progress (0-255).
    std::uint8_t getOverlayOpacity() const;

protected:
    Scene* sceneToShow() const override;
    void onProgress(float progress) override;

private:
    Color3B m_color;
    LayerColor* m_overlay = nullptr;
};

} // namespace engine
