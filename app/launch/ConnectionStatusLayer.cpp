/*
 * Builds a full-screen picture with a title and a text label, and keeps both labels matched to the
 * link state. init creates the labels and fills them once, then schedules update, which runs the
 * link's per-frame work before asking whether the loco is connected. ShowConnected compares that
 * answer with the state last shown, so the texts are looked up and set only when it changes.
 */
#include "app/launch/ConnectionStatusLayer.h"

#include "content/Localization.h"
#include "engine/base/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "link/Network.h"

engine::Scene* ConnectionStatusLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (auto* layer = engine::createAutoreleased<ConnectionStatusLayer>())
        scene->addChild(layer);
    return scene;
}

bool ConnectionStatusLayer::init() {
    if (!Layer::init())
        return false;
    const auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 centre(origin.x + size.width / 2, origin.y + size.height / 2);

    if (auto* background = engine::Sprite::create("HalvorOrbaBackground.png")) {
        background->setPosition(centre);
        const engine::Size own = background->getContentSize();
        // The larger ratio makes the picture cover the whole area, spilling over on one axis: a
        // 2048 x 1024 picture on a 1024 x 768 area gets max(0.5, 0.75) = 0.75 and is drawn 1536 x
        // 768. An empty size would divide by zero, so it keeps its scale.
        if (own.width > 0 && own.height > 0)
            background->setScale(std::max(size.width / own.width, size.height / own.height));
        addChild(background, -1);
    }
    const engine::Size box(size.width * 0.7f, size.height * 0.3f);
    m_title = engine::Label::createWithTTF("", "Roboto-Black.ttf", 40, engine::Size(box.width, 0),
                                           engine::TextHAlignment::CENTER);
    m_title->setPosition(engine::Vec2(centre.x, centre.y + 60));
    m_title->setTextColor(engine::Color4B(255, 255, 255, 255));
    m_title->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    addChild(m_title, 1);
    m_text = engine::Label::createWithTTF("", "Roboto-Light.ttf", 25, box, engine::TextHAlignment::CENTER);
    m_text->setPosition(engine::Vec2(centre.x, centre.y - box.height / 2));
    m_text->setTextColor(engine::Color4B(255, 255, 255, 255));
    m_text->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    addChild(m_text, 1);
    // Needs both labels to exist already; they were created with empty text and get their first
    // words here.
    ShowConnected(Network::Instance().isConnectedWithLoco());
    scheduleUpdate();
    return true;
}

void ConnectionStatusLayer::update(float dt) {
    Network::Instance().update(dt);
    ShowConnected(Network::Instance().isConnectedWithLoco());
}

void ConnectionStatusLayer::ShowConnected(bool connected) {
    // The initial -1 equals neither 0 nor 1, so the first call always sets the texts.
    if (m_shownState == static_cast<int>(connected))
        return;
    m_shownState = static_cast<int>(connected);
    const Localization* texts = Localization::Instance();
    m_title->setString(texts->Localize(connected ? "connect_successfull" : "connect_to_loco"));
    m_text->setString(texts->Localize(connected ? "connect_successfull_text" : "connect_to_loco_text"));
}
