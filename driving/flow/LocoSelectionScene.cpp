/*
 * Shows a row of loco buttons and writes the pressed one's type into the level's state before
 * moving the level flow on. createScene resets the earlier choice, init refuses to run without a
 * level and its state, and onEnter adds the buttons. LocoPressed relies on that check in init, as
 * it uses both pointers untested.
 */
#include "driving/flow/LocoSelectionScene.h"

#include "content/LevelData.h"
#include "content/StateData.h"
#include "content/StoryData.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "menus/frame/MenuItemImageFontSound.h"

#include <vector>

LocoSelectionScene* LocoSelectionScene::create(XMLObject* finished, LevelData* level) {
    return engine::createAutoreleased<LocoSelectionScene>(finished, level);
}

engine::Scene* LocoSelectionScene::createScene(XMLObject* finished, LevelData* level) {
    // This runs before init has checked the level, so it needs its own null tests.
    if (level != nullptr && level->state) {
        level->state->ResetSelectedLocoType();
    }
    return createSceneWithLayer(create(finished, level));
}

LocoSelectionScene::LocoSelectionScene(XMLObject* finished, LevelData* level)
    : m_finished(finished), m_level(level) {}

bool LocoSelectionScene::init() {
    if (m_level == nullptr || !m_level->state || !Menu_BaseScene::init()) {
        return false;
    }
    setName("LocoSelectionScene");
    const StoryData* story = m_level->story;
    SetBackgroundImage(story != nullptr ? story->storyBackground : std::string());
    CreateNavigationButtons(true, false, false, false, false, true);
    return true;
}

MenuItemImageFontSound* LocoSelectionScene::CreateLocoItem(int locoType) {
    // locoType is used as an index without a range check, so kOrder may hold only valid indexes of
    // locos. Without a story an empty Loco takes its place.
    const StoryData::Loco loco =
        m_level->story != nullptr ? m_level->story->locos[static_cast<size_t>(locoType)] : StoryData::Loco();
    // The name under the loco's picture, as in the single games' loco choice.
    MenuItemImageFontSound* item = MenuItemImageFontSound::create(
        loco.name, 25.0f, loco.button, loco.buttonInactive,
        [this, locoType](engine::Ref*) { LocoPressed(locoType); }, engine::Size::ZERO, kNameY);
    item->setName(loco.name.empty() ? loco.button : loco.name);
    item->setTag(locoType);
    return item;
}

void LocoSelectionScene::onEnter() {
    Menu_BaseScene::onEnter();
    // onEnter can run more than once for the same scene; the menu kept from the first time
    // prevents a second row of buttons.
    if (m_locoMenu != nullptr) {
        return;
    }
    std::vector<engine::MenuItem*> items;
    items.reserve(kOrder.size());
    // The place in the row and the type differ: type 2 stands on the left, 0 in the middle and 1
    // on the right. Callback and tag carry the type, not the place.
    for (int locoType : kOrder) {
        items.push_back(CreateLocoItem(locoType));
    }
    m_locoMenu = engine::Menu::createWithArray(items);
    m_locoMenu->alignItemsHorizontallyWithPadding(25.0f);
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_locoMenu->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(m_locoMenu, kMenuZ);
}

void LocoSelectionScene::LocoPressed(int locoType) {
    // Stored first, so that whatever GoToNextState opens already finds the new choice.
    m_level->state->selectedLocoType = static_cast<LocoType>(locoType);
    m_level->GoToNextState(m_finished);
}
