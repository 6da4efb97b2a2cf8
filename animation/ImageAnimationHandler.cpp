/*
 * Shows a picture and starts its fade or move. The sprite comes from the scene and may already be
 * on screen from an earlier action with the same id, so scale and position are set anew each time.
 * Removal is handed back to the scene at the end.
 */
#include "animation/ImageAnimationHandler.h"

#include "animation/AnimationScene.h"
#include "app/state/GOD.h"
#include "content/AnimationActionData.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace {

// These are values of animationMode and also serve as action tags, which lets one fade find and
// stop the other.
constexpr int kFadeIn = 0;
constexpr int kFadeOut = 1;
constexpr int kMoveTo = 3;

} // namespace

void ImageAnimationHandler::HandleAnimation() {
    engine::Sprite* sprite = m_scene->CreateSprite(m_action);
    if (sprite == nullptr) {
        return;
    }
    const float displayScale = GOD::Instance()->displayScaleFactor;
    const float width = sprite->getContentSize().width;
    // Backgrounds fill the visible width; a picture without size keeps the display scale.
    float base = displayScale;
    if (!m_action->contentScaleY && width > 0.0f) {
        // A picture 512 wide on a visible width of 1024 gets a base of 2, which the action's own
        // scale then multiplies.
        base = engine::Director::getInstance()->getVisibleSize().width / width;
    }
    sprite->setScaleX(base * m_action->scale * (m_action->mirrorX ? -1.0f : 1.0f));
    sprite->setScaleY(base * m_action->scale * (m_action->mirrorY ? -1.0f : 1.0f));
    // Has to follow the scaling, since the position depends on the sprite's vertical scale.
    PlaceNode(sprite);
    AnimateSprite(sprite);
    m_scene->HandleSelfDestroy(m_action, sprite);
}

void ImageAnimationHandler::AnimateSprite(engine::Sprite* sprite) {
    engine::Action* animation = nullptr;
    switch (m_action->animationMode) {
    case kFadeIn:
        sprite->setOpacity(0);
        // A fade-out still running on a shared sprite would work against this one on the same
        // opacity.
        sprite->stopActionByTag(kFadeOut);
        animation = engine::FadeIn::create(m_action->duration);
        break;
    case kFadeOut:
        sprite->stopActionByTag(kFadeIn);
        // Starts from the current opacity, so an interrupted fade-in does not jump to full first.
        animation = engine::FadeOut::create(m_action->duration);
        break;
    case kMoveTo: {
        engine::Director* director = engine::Director::getInstance();
        const engine::Size visible = director->getVisibleSize();
        auto point = [this, sprite](int code, int otherCode) {
            engine::Vec2 position =
                ComputeAnimationPosition(sprite, code, otherCode, m_action->respectOrigin);
            position.y += static_cast<float>(m_action->yOffset);
            if (m_action->yPosition >= 0) {
                position.y = static_cast<float>(m_action->yPosition);
            }
            return position;
        };
        engine::Vec2 start = point(m_action->startPosition, m_action->endPosition);
        // The codes swap places so that either end can borrow the other's column: from 104 to 22
        // the picture rises straight up.
        const engine::Vec2 end = point(m_action->endPosition, m_action->startPosition);
        start.y +=
            m_action->GetWideScreenLift(visible.width, visible.height) * GOD::Instance()->displayScaleFactor;
        sprite->setPosition(start);
        sprite->setLocalZOrder(m_action->zIndex);
        animation = engine::MoveTo::create(m_action->duration, end);
        break;
    }
    // Any other mode leaves the picture standing where PlaceNode put it.
    default:
        return;
    }
    animation->setTag(m_action->animationMode);
    sprite->runAction(animation);
}
