/*
 * Leaves the running scene by popping the director's scene stack.
 */
#include "animation/PopOneSceneHandler.h"

#include "engine/scene/Director.h"

void PopOneSceneHandler::HandleAnimation() {
    engine::Director::getInstance()->popScene();
}
