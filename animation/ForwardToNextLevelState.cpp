/*
 * Moves the level on through the scene's own skip path.
 */
#include "animation/ForwardToNextLevelState.h"

#include "animation/AnimationScene.h"

void ForwardToNextLevelState::HandleAnimation() {
    m_scene->SkipButtonPressed(m_scene);
}
