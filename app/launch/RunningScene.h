#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// The running scene's layer of that class, or none: a scene is usually a plain container whose
// layer is the screen.
template <typename SceneType> SceneType* runningScene() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<SceneType*>(child)) {
            return found;
        }
    }
    return nullptr;
}
