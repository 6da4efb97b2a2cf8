#include "driving/results/WinCelebration.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "menus/frame/Menu_BaseScene.h"
#include "menus/frame/PopupController.h"

#include <cstddef>

namespace {

constexpr float kFirstStarDelay = 0.3f;
constexpr float kStarInterval = 0.25f;
constexpr float kPopSeconds = 0.55f;
constexpr float kStarSpacing = 110.0f;
// The middle star is the big one and sits a little higher, like a podium.
constexpr float kOuterStarHeight = 84.0f;
constexpr float kMiddleStarHeight = 104.0f;
constexpr float kJumpHeight = 36.0f;
constexpr float kCheerPause = 0.5f;

} // namespace

void WinCelebration::Start(engine::Node* layer, const PopupController& popup,
                           const std::vector<engine::Sprite*>& characters) {
    AddStars(layer, popup);
    engine::AudioEngine::getInstance().playEffect(kFanfare);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Two characters jump in turn rather than in step.
        Cheer(characters[i], i % 2 == 1 ? 0.35f : 0.0f);
    }
}

void WinCelebration::AddStars(engine::Node* layer, const PopupController& popup) {
    // The box in the layer's space: the stars are the layer's children, as the box is.
    const engine::Rect box = popup.getBoundingBox();
    const float top = box.getMaxY();
    const float middle = box.getMidX();
    for (int i = 0; i < kStarCount; ++i) {
        engine::Sprite* star = engine::Sprite::create(kStarImage);
        if (star == nullptr) {
            return;
        }
        const int fromMiddle = i - kStarCount / 2;
        const float height = fromMiddle == 0 ? kMiddleStarHeight : kOuterStarHeight;
        const float pictureHeight = star->getContentSize().height;
        const float scale = pictureHeight > 0.0f ? height / pictureHeight : 1.0f;
        star->setName(kStarName);
        // Standing on the frame's upper edge, overlapping it by a fifth of their height.
        star->setPosition(middle + kStarSpacing * static_cast<float>(fromMiddle), top + height * 0.3f);
        star->setScale(0.0f);
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(kFirstStarDelay + kStarInterval * static_cast<float>(i)),
            engine::EaseBounceOut::create(engine::ScaleTo::create(kPopSeconds, scale))));
        layer->addChild(star, Menu_BaseScene::kPopupZ + 1);
    }
}

void WinCelebration::Cheer(engine::Sprite* character, float delay) {
    // The pause is split around the jump, so a later start keeps the same beat.
    engine::Action* jumps = engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseExponentialOut::create(engine::MoveBy::create(0.25f, engine::Vec2(0.0f, kJumpHeight))),
        engine::EaseBounceOut::create(engine::MoveBy::create(0.5f, engine::Vec2(0.0f, -kJumpHeight))),
        engine::DelayTime::create(kCheerPause - delay)));
    jumps->setTag(kCheerTag);
    character->runAction(jumps);
}
