/*
 * Lists the players' final scores and ends the game at a touch. init lays out the rows from the
 * sorted results, onEnter starts listening for touches anywhere on the screen, and Finish acts
 * once: it either leaves the high score to the router or pops to the root scene. The listener
 * lasts as long as the scene is on stage, as onExit removes it.
 */
#include "driving/results/DrivingPractice_EndValuationScreen.h"

#include "app/state/GOD.h"
#include "app/state/RuntimeData.h"
#include "content/LevelData.h"
#include "content/Localization.h"
#include "content/SceneRouter.h"
#include "content/StoryData.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "menus/frame/SoundItemSupport.h"
#include "players/profiles/PlayerProfileData.h"

DrivingPractice_EndValuationScreen* DrivingPractice_EndValuationScreen::create(LevelData* level) {
    return engine::createAutoreleased<DrivingPractice_EndValuationScreen>(level);
}

engine::Scene* DrivingPractice_EndValuationScreen::createScene(LevelData* level) {
    return createSceneWithLayer(create(level));
}

DrivingPractice_EndValuationScreen::DrivingPractice_EndValuationScreen(LevelData* level) : m_level(level) {}

bool DrivingPractice_EndValuationScreen::init() {
    if (m_level == nullptr || !Menu_BaseScene::init()) {
        return false;
    }
    setName("DrivingPractice_EndValuationScreen");
    SetBackgroundImage(m_level->story != nullptr ? m_level->story->resultBackground : std::string());
    CreateNavigationButtons(false, false, false, false, true, true);
    CreateRows();
    return true;
}

// Rows rise with the index, so the last entry of the sorted list stands highest and the list has
// to run from worst to best. For three players and a visible height of 600, the rows lie 240, 300
// and 360 above the origin.
void DrivingPractice_EndValuationScreen::CreateRows() {
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const std::vector<GOD::PlayerRuntimeDataContainer> players =
        GOD::Instance()->GetSortedPlayerRuntimeDataContainer();
    const std::string points = Localization::Instance()->Localize("points");
    const float left = origin.x + 0.4f * visible.width;
    for (size_t i = 0; i < players.size(); ++i) {
        // A player without results still gets a row, with 0 points.
        const int score = players[i].runtimeData != nullptr ? players[i].runtimeData->points : 0;
        const float y = origin.y + 0.7f * visible.height - static_cast<float>(players.size() - i) * 60.0f;
        engine::Label* label =
            engine::Label::createWithTTF(std::to_string(score) + " " + points, kFont, 40.0f,
                                         engine::Size::ZERO, engine::TextHAlignment::CENTER);
        label->setName("score" + std::to_string(i));
        // White over the result picture's sky and meadow: the edge keeps it readable on both.
        SoundItemSupport::EdgeCaption(label);
        // The position is the label's centre, so half its width is added to give scores of
        // different lengths the same left edge.
        label->setPosition(left + label->getContentSize().width / 2, y);
        addChild(label, kRowsZ);

        engine::Sprite* badge = SoundItemSupport::CreateSpriteOrEmpty(kBadgeImage);
        // An empty sprite has no height to divide by and keeps its scale.
        if (badge->getContentSize().height > 0) {
            badge->setScale(45.0f / badge->getContentSize().height);
        }
        badge->setPosition(left - 22.0f - 15.0f, y);
        if (players[i].player != nullptr) {
            badge->setColor(players[i].player->color);
        }
        addChild(badge, kRowsZ);
    }
}

void DrivingPractice_EndValuationScreen::onEnter() {
    Menu_BaseScene::onEnter();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing applies to touches that onTouchBegan claims by returning true; these then don't
    // reach listeners that come later in the order.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        Finish();
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
}

void DrivingPractice_EndValuationScreen::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    Menu_BaseScene::onExit();
}

void DrivingPractice_EndValuationScreen::Finish() {
    if (m_finished) {
        return;
    }
    // Set before the router is called, so that a second touch during the change of scene can't
    // record or pop twice.
    m_finished = true;
    SceneRouter* router = SceneRouter::Instance();
    // A true result means the router has taken over with the high score, so the pop to the root is
    // left out. Outside single player the router isn't asked.
    if (GOD::Instance()->IsSingleplayer() && router->RecordSinglePlayerHighscore(m_level)) {
        return;
    }
    router->PopToRootScene();
}
