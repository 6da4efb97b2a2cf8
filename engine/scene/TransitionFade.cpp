/*
 * Covers the switch between two scenes with a colour layer whose opacity rises, then falls, with
 * the transition's progress.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/scene/LayerColor.h"

#include <algorithm>
#include <cmath>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    if (scene == nullptr) {
        return nullptr;
    }
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

TransitionFade::TransitionFade(float duration, Scene* scene, const Color3B& color)
    : TransitionScene(duration, scene), m_color(color) {}

bool TransitionFade::init() {
    if (!TransitionScene::init()) {
        return false;
    }
    m_overlay = LayerColor::create(Color4B(m_color, 0));
    if (m_overlay == nullptr) {
        return false;
    }
    // z 1 draws the overlay after draw(), which paints the scene; the child list keeps it alive.
    addChild(m_overlay, 1);
    return true;
}

std::uint8_t TransitionFade::getOverlayOpacity() const {
    // Rises to full colour at half time, then falls back.
    const float p = getProgress();
    // Progress 0.25 and 0.75 both give strength 0.5, rounded to opacity 128.
    const float strength = p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
    return static_cast<std::uint8_t>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 255.0f));
}

Scene* TransitionFade::sceneToShow() const {
    // The swap falls at 0.5, where the overlay's opacity peaks and hides it.
    return getProgress() < 0.5f ? getOutScene() : getInScene();
}

void TransitionFade::onProgress(float progress) {
    if (m_overlay != nullptr) {
        m_overlay->setOpacity(getOverlayOpacity());
    }
}

} // namespace engine
