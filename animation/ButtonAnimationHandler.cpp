/*
 * Puts a captioned button on the scene when its moment comes and, once tapped, opens a selection
 * menu through the router. The item sits in a menu of its own, and that menu is what gets
 * positioned.
 */
#include "animation/ButtonAnimationHandler.h"

#include "animation/AnimationScene.h"
#include "content/AnimationActionData.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "engine/ui/Menu.h"
#include "menus/frame/MenuItemImageFontSound.h"

namespace {

constexpr float kFontSize = 35.0f;
constexpr float kButtonScale = 0.75f;
constexpr float kCaptionY = -80.0f;

} // namespace

void ButtonAnimationHandler::HandleAnimation() {
    // The call-back holds a bare pointer to this handler, which the scene keeps retained until its
    // own destruction.
    MenuItemImageFontSound* item = MenuItemImageFontSound::create(
        Localization::Instance()->Localize(m_action->locaText), kFontSize, m_action->path,
        m_action->selectedPath, [this](engine::Ref* sender) { ButtonClicked(sender); }, engine::Size::ZERO,
        kCaptionY, 0.0f, false, true);
    if (item == nullptr) {
        return;
    }
    // Scaled before the position is worked out, because ComputeAnimationPosition reads the item's
    // vertical scale.
    item->setScale(kButtonScale);
    item->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
    engine::Menu* menu = engine::Menu::create(item);
    engine::Vec2 position = ComputeAnimationPosition(item, m_action->startPosition, m_action->endPosition,
                                                     m_action->respectOrigin);
    position.y += static_cast<float>(m_action->yOffset);
    menu->setPosition(position);
    m_scene->addChild(menu, m_action->zIndex);
}

void ButtonAnimationHandler::ButtonClicked(engine::Ref*) {
    switch (m_action->buttonLinkTo) {
    case 0:
        SceneRouter::Instance()->OpenSelectionMenuOverStoryHome(SceneRouter::SceneKey::LevelSelection);
        break;
    case 1:
        SceneRouter::Instance()->OpenSelectionMenuOverStoryHome(SceneRouter::SceneKey::GameSelection);
        break;
    // With another link value the button still shows, but a tap leads nowhere.
    default:
        break;
    }
}
