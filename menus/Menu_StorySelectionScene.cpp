/*
 * Shows one button per world and stores the chosen world's first story line before the instruction
 * scene takes over. The menu lives only between onEnter and onExit, while caption, header image
 * and logo are made once in init. Each menu item carries its story line as user data, which is how
 * the two press handlers learn which world was meant. The corner logo has its own touch listener
 * and stays outside the menu.
 */
#include "menus/Menu_StorySelectionScene.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "content/StoryDataProvider.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "menus/MenuFlowSupport.h"
#include "menus/Menu_InstructionRailScene.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/MenuItemImageSound.h"
#include "menus/frame/SoundItemSupport.h"

#include <set>

namespace {

// The first story line of each world, in catalogue order.
std::vector<StoryData*> FirstLineOfEachWorld() {
    // Lines without an entry are skipped, and insert reports true only for a package not met
    // before. Lines of packages A, A, B give the first and the third. The pointers stay owned by
    // the provider, so its lines must outlive the menu items that refer to them.
    std::vector<StoryData*> firsts;
    std::set<StoryPackage> seen;
    for (const auto& line : StoryDataProvider::Instance()->storyLines) {
        if (line != nullptr && seen.insert(line->package).second) {
            firsts.push_back(line.get());
        }
    }
    return firsts;
}

} // namespace

Menu_StorySelectionScene* Menu_StorySelectionScene::create() {
    return engine::createAutoreleased<Menu_StorySelectionScene>();
}

engine::Scene* Menu_StorySelectionScene::createScene() {
    return createSceneWithLayer(create());
}

bool Menu_StorySelectionScene::init() {
    if (!Menu_BaseScene::init()) {
        return false;
    }
    CreateSceneCaption(Localization::Instance()->Localize("choose_world"));
    SpeakText("choose_world.mp3");
    SetBackgroundImage("HalvorOrbaBackground.png");
    CreateNavigationButtons(false, false, false, false, false, false);
    UseHeaderImage(kHeaderImage);
    CreateHalvorLogo();
    return true;
}

void Menu_StorySelectionScene::CreateHalvorLogo() {
    // A plain child rather than the frame's logo, so rebuilding the header buttons keeps it.
    engine::Sprite* logo = SoundItemSupport::CreateSpriteOrEmpty("halvorlogo.png");
    logo->setName("halvorlogo.png");
    const engine::Size size = logo->getContentSize();
    const engine::Vec2 origin = MenuFlowSupport::VisibleOrigin();
    // Half the width is taken off because the position is the sprite's centre: with an origin of
    // 0, a visible width of 1000 and a logo 200 wide, x is 900 and the logo touches the right
    // edge.
    logo->setPosition(origin.x + MenuFlowSupport::VisibleSize().width - size.width / 2.0f,
                      size.height / 2.0f);
    addChild(logo);
    m_logo = logo;

    // It looks like something to press, so a press gets an answer; it leads nowhere.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [logo](engine::Touch* touch, engine::Event*) {
        const engine::Size box = logo->getContentSize();
        // The touch is brought into the logo's own space, so the box test still fits while the
        // logo is turned by the wiggle. A touch outside returns false and is not claimed.
        return engine::Rect(0.0f, 0.0f, box.width, box.height)
            .containsPoint(logo->convertToNodeSpace(touch->getLocation()));
    };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { LogoTapped(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  logo);
}

void Menu_StorySelectionScene::LogoTapped() {
    // A wiggle still running is found by its tag, and the tap is then ignored, so neither the
    // sound nor the rocking can pile up.
    if (m_logo == nullptr || m_logo->getActionByTag(kLogoWiggleTag) != nullptr) {
        return;
    }
    SoundItemSupport::PlaySound(kLogoTootSound);
    constexpr float kSwing = 0.12f;
    // Three swings to -12 and 12 degrees, then back upright: 3 * (0.12 + 0.12) + 0.06 = 0.78 s.
    // The last turn is needed because the repeat ends at 12 degrees.
    engine::Action* wiggle = engine::Sequence::create(
        engine::Repeat::create(engine::Sequence::create(engine::RotateTo::create(kSwing, -12.0f),
                                                        engine::RotateTo::create(kSwing, 12.0f)),
                               3),
        engine::RotateTo::create(kSwing / 2.0f, 0.0f));
    wiggle->setTag(kLogoWiggleTag);
    m_logo->runAction(wiggle);
}

void Menu_StorySelectionScene::onEnter() {
    Menu_BaseScene::onEnter();
    // Built on each entry, so language and story lines are read afresh when the scene is shown
    // again.
    CreateWorldMenu();
}

void Menu_StorySelectionScene::onExit() {
    Menu_BaseScene::onExit();
    if (m_worldMenu != nullptr) {
        m_worldMenu->removeFromParent();
        // The pointer is cleared along with the removal, or the next CreateWorldMenu would remove
        // a menu that may already be gone.
        m_worldMenu = nullptr;
    }
}

void Menu_StorySelectionScene::CreateWorldMenu() {
    if (m_worldMenu != nullptr) {
        m_worldMenu->removeFromParent();
        m_worldMenu = nullptr;
    }
    const std::vector<StoryData*> worlds = FirstLineOfEachWorld();
    std::vector<engine::MenuItem*> items;
    for (StoryData* line : worlds) {
        MenuItemImageSound* item = MenuItemImageSound::create(
            line->buttonInactive, line->buttonActive, [this](engine::Ref* sender) { SelectedStory(sender); });
        // SelectedStory casts this back to StoryData, so nothing of another type may be stored
        // here.
        item->setUserData(line);
        items.push_back(item);
    }
    const bool german = Localization::Instance()->GetDeviceLanguage() == engine::LanguageType::German;
    if (german) {
        MenuFlowSupport::ButtonLook look;
        look.caption = "more_info";
        look.fontSize = 25.0f;
        look.normalImage = "btn_empty_small_normal.png";
        look.selectedImage = "btn_empty_small_selected.png";
        look.padding = engine::Size(40.0f, 40.0f);
        look.textX = 1.0f;
        look.fitText = true;
        look.scale = 0.8f;
        // A second pass in the same order puts the info button of world i at index i +
        // worlds.size(), which places it under its world once the items are split into two rows.
        for (StoryData* line : worlds) {
            MenuItemImageFontSound* item = MenuFlowSupport::CreateButton(
                look, [this](engine::Ref* sender) { MoreInfoButtonClicked(sender); });
            item->setUserData(line);
            items.push_back(item);
        }
    }
    m_worldMenu = engine::Menu::createWithArray(items);
    if (german) {
        // There are two items per world here, so half is the number of worlds: 3 worlds give 6
        // items in two rows of 3.
        const int half = static_cast<int>(items.size() / 2);
        m_worldMenu->alignItemsInColumns({half, half});
    } else {
        m_worldMenu->alignItemsHorizontallyWithPadding(15.0f);
    }
    const float headerHeight = GetHeader() != nullptr ? GetHeader()->getContentSize().height : 0.0f;
    const engine::Vec2 centre = MenuFlowSupport::VisibleCentre();
    // Moved down by half the header's height to sit in the middle of the space below it: a header
    // 100 high lowers the menu by 50.
    m_worldMenu->setPosition(centre.x, centre.y - headerHeight / 2.0f);
    addChild(m_worldMenu, 1);
}

void Menu_StorySelectionScene::SelectedStory(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    auto* line = item != nullptr ? static_cast<StoryData*>(item->getUserData()) : nullptr;
    // A sender that is no node, or a node without a line, ends here with nothing changed.
    if (line == nullptr) {
        return;
    }
    line->SetAsLastSelectedStoryData();
    // The choice is stored before the next scene is created, so that scene can already find it.
    GOD::Instance()->InitStoryData(line);
    MenuFlowSupport::ReplaceScene(Menu_InstructionRailScene::createScene());
}

void Menu_StorySelectionScene::MoreInfoButtonClicked(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    auto* world = item != nullptr ? static_cast<StoryData*>(item->getUserData()) : nullptr;
    if (world == nullptr) {
        return;
    }
    // Takes the first info line of the same package that has a level, and plays the start
    // animation of its first level. If none matches, the press does nothing.
    for (const auto& line : StoryDataProvider::Instance()->moreInfoLines) {
        if (line->package == world->package && !line->levels.empty()) {
            LevelData* level = line->levels.front().get();
            SceneRouter::Instance()->PushAnimationScene(level, level->startAnimation.get());
            return;
        }
    }
}
