/*
 * Fetches a story's pictures into the texture cache ahead of play and hands over to the level when
 * the list is done. init builds the screen and queues a delayed LoadAssets, which gathers the
 * names and raises m_loading. From then on update works through the list with m_counter, one name
 * a frame, so the bar can be redrawn between two files. Until LoadAssets has run, update returns
 * early and the bar stays at zero.
 */
#include "driving/flow/LoadingScene.h"
#include "menus/frame/EmergencyStopKeys.h"

#include "content/AnimationActionData.h"
#include "content/AnimationData.h"
#include "content/LevelData.h"
#include "content/StoryData.h"
#include "driving/widgets/PrecisionViewController.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "menus/frame/SoundItemSupport.h"

#include <set>

namespace {

// A missing animation or action adds nothing, and the set keeps a path once however many actions
// share it.
void AddAnimationPaths(const AnimationData* animation, std::set<std::string>& names) {
    if (animation == nullptr) {
        return;
    }
    for (const auto& action : animation->actions) {
        if (action) {
            names.insert(action->path);
        }
    }
}

bool EndsWithPng(const std::string& name) {
    static const std::string kPng = ".png";
    // The size test comes first because the subtraction would wrap around for a name shorter than
    // the ending. The match is case-sensitive: "a.png" passes, "a.PNG" does not.
    return name.size() >= kPng.size() && name.compare(name.size() - kPng.size(), kPng.size(), kPng) == 0;
}

} // namespace

LoadingScene* LoadingScene::create(LevelData* level) {
    return engine::createAutoreleased<LoadingScene>(level);
}

engine::Scene* LoadingScene::createScene(LevelData* level) {
    LoadingScene* layer = create(level);
    if (layer == nullptr) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

LoadingScene::LoadingScene(LevelData* level) : m_level(level) {}

bool LoadingScene::init() {
    // A missing level fails here, so the other methods can use m_level without a test of their
    // own.
    if (m_level == nullptr || !engine::Layer::init()) {
        return false;
    }
    setName("LoadingScene");
    EmergencyStopKeys::AddWithBriefNotice(this);
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);

    engine::Sprite* background = SoundItemSupport::CreateSpriteOrEmpty(
        m_level->story != nullptr ? m_level->story->storyBackground : std::string());
    background->setPosition(centre);
    // The test keeps a sprite without a picture from causing a division by zero. A picture 500
    // wide in a view 1000 wide gets the scale 2, and its height grows by the same factor.
    if (background->getContentSize().width > 0) {
        background->setScale(visible.width / background->getContentSize().width);
    }
    addChild(background, -9999);

    engine::Sprite* foreground = SoundItemSupport::CreateSpriteOrEmpty(kForeground);
    foreground->setPosition(centre);
    if (foreground->getContentSize().width > 0) {
        foreground->setScale(visible.width / foreground->getContentSize().width);
    }
    addChild(foreground, kForegroundZ);

    scheduleUpdate();
    m_progressBar = PrecisionViewController::create(kBarImage, kBarOverlay, "");
    m_progressBar->setPercentage(0.0f);
    m_progressBar->setPosition(centre);
    addChild(m_progressBar, kForegroundZ + 1);
    // update already runs during this wait but does nothing, as m_loading is still false.
    runAction(engine::Sequence::create(engine::DelayTime::create(kWaitSeconds),
                                       engine::CallFunc::create([this] { LoadAssets(); })));
    return true;
}

void LoadingScene::LoadAssets() {
    // Has to come before the preloading: freshly loaded textures have no sprite using them yet and
    // would count as unused.
    engine::TextureCache::getInstance().removeUnusedTextures();
    m_loading = true;
    m_counter = 0;
    std::set<std::string> names;
    if (const StoryData* story = m_level->story) {
        for (const std::string* name : {&story->railMainPart, &story->railTrackBackground,
                                        &story->railTrackOverlay, &story->drivingBackground}) {
            names.insert(*name);
        }
        for (const auto& prop : story->props) {
            if (prop) {
                names.insert(prop->image);
            }
        }
        // Takes the animations of all the story's levels, not just those of the level about to
        // start.
        for (const auto& level : story->levels) {
            AddAnimationPaths(level->startAnimation.get(), names);
            AddAnimationPaths(level->endAnimation.get(), names);
        }
    }
    // Copying from the set gives a sorted list without duplicates. An empty name may be in it;
    // Preload skips it, yet it still counts for the bar.
    m_assetNames.assign(names.begin(), names.end());
}

void LoadingScene::Preload(const std::string& name) {
    if (!name.empty() && EndsWithPng(name) && engine::FileUtils::getInstance().isFileExist(name)) {
        engine::TextureCache::getInstance().addImage(name);
    }
}

void LoadingScene::update(float dt) {
    engine::Layer::update(dt);
    if (!m_loading) {
        return;
    }
    const int total = static_cast<int>(m_assetNames.size());
    // The bar shows the names finished before this frame: with four names it is set to 0, 0.25,
    // 0.5 and 0.75. An empty list counts as full, which also avoids dividing by zero.
    m_progressBar->setPercentage(total > 0 ? static_cast<float>(m_counter) / static_cast<float>(total)
                                           : 1.0f);
    if (m_counter < total) {
        Preload(m_assetNames[static_cast<size_t>(m_counter)]);
        ++m_counter;
    }
    if (m_counter >= total) {
        // Cleared before StartLevel, so that a further update of this scene cannot start the level
        // a second time. With an empty list this is reached in the first frame after LoadAssets.
        m_loading = false;
        m_level->StartLevel();
    }
}
