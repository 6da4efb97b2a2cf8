/*
 * Replaces the running scene with one that plays the next level's start animation. Without a
 * level, a next level or a start animation it returns early and the current scene stays.
 */
#include "animation/ForwardToNextStartAnimation.h"

#include "animation/AnimationScene.h"
#include "content/LevelData.h"
#include "engine/scene/Scene.h"

#include <iostream>

void ForwardToNextStartAnimation::HandleAnimation() {
    LevelData* level = m_scene->GetLevelData();
    LevelData* next = level != nullptr ? level->nextLevel : nullptr;
    if (next == nullptr) {
        return;
    }
    // Nothing to forward to: the sequence stays on its last picture until skip or menu is pressed.
    if (!next->startAnimation) {
        std::cout << "AnimationScene: level " << next->id << " has no start animation to go on to"
                  << std::endl;
        return;
    }
    engine::Scene* scene = AnimationScene::createScene();
    AnimationScene* layer = AnimationScene::GetAnimationLayer(scene);
    if (layer == nullptr) {
        return;
    }
    // createScene always brings three buttons, so the bar is rebuilt from this scene's flags.
    layer->CreateMenu(m_scene->HasMenuButton(), m_scene->HasSkipButton(), m_scene->HasReplayButton());
    // The next level goes along, so that skip in the new scene continues from there.
    layer->SetLevelData(next, next->startAnimation.get());
    AnimationScene::Present(scene, next->startAnimation->transitionDuration, false);
}
