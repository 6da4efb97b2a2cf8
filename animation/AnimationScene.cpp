/*
 * Runs a story sequence on one layer: SetLevelData makes a handler for each usable action, and
 * each handler queues its work as actions on this layer. When their time comes, the handlers call
 * back for sprites, which are shared by action id through a registry, and for timed removal. The
 * layer owns a reference to its handlers and to the sprites in both maps, while the level and the
 * animation data stay borrowed. Leaving goes through the bar's buttons or through forwarding
 * handlers.
 */
#include "animation/AnimationScene.h"

#include "animation/AnimationHandler.h"
#include "animation/AnimationHandlerGenerator.h"
#include "content/AnimationData.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Menu.h"
#include "menus/frame/EmergencyStopKeys.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/Menu_BaseScene.h"

#include <iostream>

namespace {

// The label key serves both as the key of the localized caption and as the item's name.
struct BarButton {
    const char* labelKey;
    const char* normalImage;
    const char* selectedImage;
};

constexpr BarButton kMenuButton{"menu", "btn_Menue_normal.png", "btn_Menue_selected.png"};
constexpr BarButton kSkipButton{"skip", "btn_Skip_normal.png", "btn_Skip_selected.png"};
constexpr BarButton kReplayButton{"replay", "btn_Repeat_normal.png", "btn_Repeat_selected.png"};
constexpr float kBarPadding = 10.0f;
constexpr std::uint8_t kBarOpacity = 150;

} // namespace

// The result can be null or a scene without a layer; callers find out by passing it to
// GetAnimationLayer, which accepts null.
engine::Scene* AnimationScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    AnimationScene* layer = engine::createAutoreleased<AnimationScene>();
    if (scene == nullptr || layer == nullptr) {
        return scene;
    }
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}

// The cast yields null for a child that has the tag but is of another type.
AnimationScene* AnimationScene::GetAnimationLayer(engine::Scene* scene) {
    return scene != nullptr ? dynamic_cast<AnimationScene*>(scene->getChildByTag(kLayerTag)) : nullptr;
}

void AnimationScene::Present(engine::Scene* scene, float transitionDuration, bool push) {
    SceneRouter::Present(scene, transitionDuration, push);
}

// Gives back one reference for each retain. A sprite that is both registered and waiting for
// removal was retained twice and is released in both loops.
AnimationScene::~AnimationScene() {
    for (AnimationHandler* handler : m_handlers) {
        handler->release();
    }
    for (auto& entry : m_sprites) {
        entry.second->release();
    }
    for (auto& entry : m_selfDestroys) {
        entry.second->release();
    }
}

// Starts with all three buttons; a caller that wants fewer calls CreateMenu again, which replaces
// the bar.
bool AnimationScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    CreateMenu(true, true, true);
    // No loco drives during a story sequence, but the stop a parent reaches for works here too.
    EmergencyStopKeys::AddWithBriefNotice(this);
    return true;
}

void AnimationScene::onEnter() {
    engine::Layer::onEnter();
    // The picture itself does nothing when tapped; only the buttons in front of it take touches.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Together with the listener's true this claims the touch, so that it goes no further to
    // whatever lies behind the layer.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
}

void AnimationScene::onExit() {
    // Balances the listener added in onEnter; without this, each return to the scene would add
    // another.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Sounds are not tied to the layer and would otherwise play on into the next scene.
    audio.stopAllEffects();
    // The spoken sound plays as the music track.
    audio.stopBackgroundMusic();
    engine::Layer::onExit();
}

void AnimationScene::CreateMenu(bool menu, bool skip, bool replay) {
    if (m_buttonBar != nullptr) {
        m_buttonBar->removeFromParent();
        m_buttonBar = nullptr;
    }
    // The flags keep what was asked for, even if an item could not be created;
    // ForwardToNextStartAnimation hands them on to the next scene.
    m_menuFlag = menu;
    m_skipFlag = skip;
    m_replayFlag = replay;
    // The old items went with the old bar, so these pointers must not outlive it.
    m_menuButton = nullptr;
    m_skipButton = nullptr;
    m_replayButton = nullptr;

    std::vector<engine::MenuItem*> items;
    auto addButton = [&items](const BarButton& button, const engine::MenuItem::Callback& callback) {
        MenuItemImageFontSound* item = MenuItemImageFontSound::create(
            Localization::Instance()->Localize(button.labelKey), 20.0f, button.normalImage,
            button.selectedImage, callback, engine::Size(Menu_BaseScene::kIconButtonRightMargin, 0.0f), 0.0f,
            Menu_BaseScene::kIconButtonCaptionX, true, false);
        // A button that cannot be made is left out of the bar, and its member stays null.
        if (item == nullptr) {
            return static_cast<MenuItemImageFontSound*>(nullptr);
        }
        item->setName(button.labelKey);
        // Every bar button leaves the scene: a second tap before the switch would act twice.
        item->ActivateOnce();
        item->SetTextColors(engine::Color4B::WHITE, engine::Color4B::WHITE);
        // The bar is see-through; a dark outline keeps the white caption readable on it.
        item->GetLabel()->enableOutline(engine::Color4B(60, 30, 0, 255), 2.0f);
        item->setOpacity(kBarOpacity);
        items.push_back(item);
        return item;
    };
    if (menu) {
        m_menuButton = addButton(kMenuButton, [this](engine::Ref* sender) { menuCloseCallback(sender); });
    }
    if (skip) {
        m_skipButton = addButton(kSkipButton, [this](engine::Ref* sender) { SkipButtonPressed(sender); });
    }
    if (replay) {
        m_replayButton =
            addButton(kReplayButton, [this](engine::Ref* sender) { ReplayButtonPressed(sender); });
    }
    // Needed before the layout below, which reads the first item; m_buttonBar stays null.
    if (items.empty()) {
        return;
    }

    m_buttonBar = engine::Menu::createWithArray(items);
    m_buttonBar->alignItemsHorizontallyWithPadding(kBarPadding);
    // The bar's width in whole points, as it is summed item by item.
    int barWidth = 0;
    for (engine::MenuItem* item : items) {
        // The cast drops the fraction at each step: two items 70.5 wide give 80 and then 160, not
        // 161.
        barWidth = static_cast<int>(barWidth + kBarPadding + item->getContentSize().width * item->getScale());
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // Half the summed width puts the bar's middle so far in that its left end meets the visible
    // edge: a width of 160 gives 80.
    m_buttonBar->setPosition(origin.x + static_cast<float>(barWidth / 2),
                             origin.y + visible.height - items.front()->getContentSize().height / 2.0f -
                                 kBarPadding);
    addChild(m_buttonBar, kButtonBarZOrder);
}

// Meant to be called once per layer: a second call would add its actions to those already queued.
// The handlers point into the animation's action list, so the animation has to outlive the layer.
void AnimationScene::SetLevelData(LevelData* level, AnimationData* animation) {
    m_level = level;
    m_animation = animation;
    TriggerAnimations();
}

void AnimationScene::TriggerAnimations() {
    if (m_animation == nullptr) {
        return;
    }
    // List order matters, because each handler enters its end time as it is triggered and a later
    // one reads it as its base.
    for (const std::unique_ptr<AnimationActionData>& action : m_animation->actions) {
        AnimationHandler* handler = AnimationHandlerGenerator::CreateAnimation(this, action.get());
        if (handler == nullptr) {
            continue;
        }
        // Retained before triggering, since the queued call-backs hold only a bare pointer to the
        // handler.
        handler->retain();
        m_handlers.push_back(handler);
        handler->TriggerAnimation();
    }
}

engine::Sprite* AnimationScene::CreateSprite(AnimationActionData* action) {
    if (!action->path.empty() && !engine::FileUtils::getInstance().isFileExist(action->path)) {
        return nullptr;
    }
    engine::Sprite* sprite = nullptr;
    // An id of -1 means unregistered, so each call makes a new sprite. With an id, a repeat or a
    // second action gets the existing sprite, which keeps its picture, parent and z order.
    if (action->id != -1) {
        sprite = GetRegisteredSprite(action->id);
        if (sprite != nullptr) {
            return sprite;
        }
    }
    sprite = action->path.empty() ? engine::Sprite::create() : engine::Sprite::create(action->path);
    if (sprite == nullptr) {
        return nullptr;
    }
    if (action->id != -1) {
        sprite->retain();
        m_sprites[action->id] = sprite;
    }
    // A parent that is not (or no longer) registered leaves the picture on the scene itself.
    engine::Node* parent = this;
    if (action->parentInID >= 0) {
        engine::Sprite* registered = GetRegisteredSprite(action->parentInID);
        // The sprite was registered just above, so an action naming its own id as parent would
        // find itself; the second test keeps it from becoming its own child.
        if (registered != nullptr && registered != sprite) {
            parent = registered;
        }
    }
    parent->addChild(sprite, action->zIndex);
    return sprite;
}

// Counts the duration from the moment the picture is shown: shown at 3 with duration 2, it goes at
// 5.
void AnimationScene::HandleSelfDestroy(AnimationActionData* action, engine::Sprite* sprite) {
    if (!action->selfDestroy) {
        return;
    }
    // Retained before the old record is released, because a repeated action can bring the same
    // sprite again.
    sprite->retain();
    auto record = m_selfDestroys.find(action);
    if (record != m_selfDestroys.end()) {
        record->second->release();
    }
    m_selfDestroys[action] = sprite;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(action->duration),
        engine::CallFunc::create([this, sprite, action]() { StartSelfDestroy(sprite, action); })));
}

// The node passed in is only compared, not used, until the record matches: a timer whose record is
// gone or now names another sprite does nothing, and its pointer may be stale by then.
void AnimationScene::StartSelfDestroy(engine::Node* node, AnimationActionData* action) {
    auto record = m_selfDestroys.find(action);
    if (record == m_selfDestroys.end() || record->second != node) {
        return;
    }
    // The record's reference is carried over to this pointer and keeps the sprite alive until the
    // last line.
    engine::Sprite* sprite = record->second;
    m_selfDestroys.erase(record);
    if (sprite->getParent() != nullptr) {
        sprite->removeFromParentAndCleanup(true);
    }
    // A removed picture leaves the registry too: a later action with its id starts a new one.
    for (auto entry = m_sprites.begin(); entry != m_sprites.end(); ++entry) {
        if (entry->second == sprite) {
            m_sprites.erase(entry);
            sprite->release();
            // Erasing has made the iterator invalid, so the loop must end here; one match is
            // enough, as CreateSprite registers a sprite under a single id.
            break;
        }
    }
    sprite->release();
}

void AnimationScene::menuCloseCallback(engine::Ref*) {
    engine::Director::getInstance()->popToRootScene();
}

// Also called by ForwardToNextLevelState, so a sequence can move on without a tap. The level gets
// the current animation to work out what follows it.
void AnimationScene::SkipButtonPressed(engine::Ref*) {
    if (m_level == nullptr) {
        std::cout << "AnimationScene: skip without a level, nothing follows" << std::endl;
        return;
    }
    m_level->GoToNextState(m_animation);
}

// Builds a new layer instead of rewinding this one, so the end times, sprites and queued actions
// all start empty.
void AnimationScene::ReplayButtonPressed(engine::Ref*) {
    engine::Scene* scene = createScene();
    AnimationScene* layer = GetAnimationLayer(scene);
    if (layer == nullptr) {
        return;
    }
    layer->SetLevelData(m_level, m_animation);
    Present(scene, m_animation != nullptr ? m_animation->transitionDuration : 0.0f, false);
}

// On a miss endTime stays untouched; RecordEndTime relies on this for its default base of 0.
bool AnimationScene::FindEndTime(int actionId, float& endTime) const {
    auto entry = m_endTimes.find(actionId);
    if (entry == m_endTimes.end()) {
        return false;
    }
    endTime = entry->second;
    return true;
}

engine::Sprite* AnimationScene::GetRegisteredSprite(int actionId) const {
    auto entry = m_sprites.find(actionId);
    return entry != m_sprites.end() ? entry->second : nullptr;
}
