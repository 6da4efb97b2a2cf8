#include "animation/AnimationScenes.h"

#include "animation/AnimationScene.h"
#include "content/AnimationData.h"
#include "content/SceneRouter.h"
#include "engine/scene/Scene.h"

namespace {

void Open(LevelData* level, AnimationData* animation, bool push) {
    engine::Scene* scene = AnimationScene::createScene();
    AnimationScene* layer = AnimationScene::GetAnimationLayer(scene);
    if (layer == nullptr || animation == nullptr) {
        return;
    }
    if (push) {
        layer->CreateMenu(true, false, false);
    }
    layer->SetLevelData(level, animation);
    AnimationScene::Present(scene, animation->transitionDuration, push);
}

} // namespace

void RegisterAnimationScenes() {
    SceneRouter* router = SceneRouter::Instance();
    router->openAnimationScene = [](LevelData* level, AnimationData* animation) {
        Open(level, animation, false);
    };
    router->pushAnimationScene = [](LevelData* level, AnimationData* animation) {
        Open(level, animation, true);
    };
}
