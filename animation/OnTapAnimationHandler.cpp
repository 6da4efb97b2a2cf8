/*
 * Fades the scene's skip button to full opacity over half a second and swaps its normal picture
 * for the highlighted one; if that picture can't be created, the button still fades but keeps its
 * old picture.
 */
#include "animation/OnTapAnimationHandler.h"

#include "animation/AnimationScene.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

void OnTapAnimationHandler::HandleAnimation() {
    // A sequence without a skip button has nothing to point at.
    engine::MenuItemSprite* skip = m_scene->GetSkipButton();
    if (skip == nullptr) {
        return;
    }
    skip->runAction(engine::FadeTo::create(0.5f, 255));
    engine::Sprite* highlight = engine::Sprite::create("btn_skip_highlight_normal.png");
    if (highlight != nullptr) {
        skip->setNormalImage(highlight);
    }
}
