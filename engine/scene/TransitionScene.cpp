/*
 * Times a switch between two scenes and draws whichever one sceneToShow picks. The incoming scene
 * is retained for the object's life, the outgoing one from begin to end.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/base/FrameTime.h"

#include <algorithm>

namespace engine {

TransitionScene::TransitionScene(float duration, Scene* inScene) : m_inScene(inScene), m_duration(duration) {
    if (m_inScene != nullptr) {
        m_inScene->retain();
    }
}

TransitionScene::~TransitionScene() {
    end();
    if (m_inScene != nullptr) {
        m_inScene->release();
    }
}

float TransitionScene::getProgress() const {
    // The same test decides advance's result, so progress is exactly 1 in the step that finishes.
    if (hasReached(m_elapsed, m_duration)) {
        return 1.0f;
    }
    return std::min(1.0f, m_elapsed / m_duration);
}

void TransitionScene::begin(Scene* outgoing) {
    end();
    m_outScene = outgoing;
    if (m_outScene != nullptr) {
        m_outScene->retain();
    }
    m_elapsed = 0.0f;
    onProgress(0.0f);
}

bool TransitionScene::advance(float dt) {
    m_elapsed += dt;
    onProgress(getProgress());
    return hasReached(m_elapsed, m_duration);
}

void TransitionScene::end() {
    if (m_outScene != nullptr) {
        m_outScene->release();
        m_outScene = nullptr;
    }
}

void TransitionScene::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (Scene* scene = sceneToShow()) {
        // The scene is drawn as a root, so the transition's own transform does not move it.
        scene->visit(renderer, AffineTransform::IDENTITY);
    }
}

} // namespace engine
