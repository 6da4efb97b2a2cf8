/*
 * Registers the function that builds an animation scene from a router request, returning nullptr
 * when there is no sequence or no layer.
 */
#include "animation/AnimationScenes.h"

#include "animation/AnimationScene.h"
#include "content/AnimationData.h"
#include "content/SceneRouter.h"
#include "engine/scene/Scene.h"

// The buttons are settled before SetLevelData queues the actions, so handlers that read the button
// flags find the final ones.
void RegisterAnimationScenes() {
    SceneRouter::Instance()->Register(SceneRouter::SceneKey::Animation, [](const SceneRequest& request) -> engine::Scene* {
        if (request.animation == nullptr) {
            return nullptr;
        }
        engine::Scene* scene = AnimationScene::createScene();
        AnimationScene* layer = AnimationScene::GetAnimationLayer(scene);
        if (layer == nullptr) {
            return nullptr;
        }
        if (request.pushed) {
            // A sequence of its own: its menu without the level flow's buttons.
            layer->CreateMenu(true, false, false);
        }
        layer->SetLevelData(request.level, request.animation);
        return scene;
    });
}
