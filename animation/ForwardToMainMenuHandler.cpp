/*
 * Ends the sequence by popping the scene stack to level 1.
 */
#include "animation/ForwardToMainMenuHandler.h"

#include "engine/scene/Director.h"

void ForwardToMainMenuHandler::HandleAnimation() {
    engine::Director::getInstance()->popToSceneStackLevel(1);
}
