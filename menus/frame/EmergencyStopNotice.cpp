/*
 * Draws a dark band with a text across the middle of the screen, in one of two kinds told apart
 * only by whether a continue callback is held. Without one, the notice times itself out and
 * removes itself; with one, it takes the touches and waits for a tap. ShowOn and FindOn rely on
 * the node's name to keep a single notice per layer.
 */
#include "menus/frame/EmergencyStopNotice.h"

#include "content/Localization.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kBandHeight = 150.0f;

} // namespace

EmergencyStopNotice* EmergencyStopNotice::createBrief() {
    // The empty callback is what makes IsPaused false, and so the notice brief.
    return engine::createAutoreleased<EmergencyStopNotice>(std::function<void()>());
}

EmergencyStopNotice* EmergencyStopNotice::createPaused(std::function<void()> onContinue) {
    return engine::createAutoreleased<EmergencyStopNotice>(std::move(onContinue));
}

void EmergencyStopNotice::ShowOn(engine::Node* layer, EmergencyStopNotice* notice) {
    // The old notice goes first, so FindOn cannot meet two. Passing null just clears the layer.
    if (EmergencyStopNotice* shown = FindOn(layer)) {
        shown->removeFromParent();
    }
    if (notice != nullptr) {
        layer->addChild(notice, kZ);
    }
}

EmergencyStopNotice* EmergencyStopNotice::FindOn(const engine::Node* layer) {
    return dynamic_cast<EmergencyStopNotice*>(layer->getChildByName(kName));
}

bool EmergencyStopNotice::init() {
    setName(kName);
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const float middle = origin.y + visible.height / 2.0f;

    auto* band = engine::DrawNode::create();
    band->drawSolidRect(engine::Vec2(origin.x, middle - kBandHeight / 2.0f),
                        engine::Vec2(origin.x + visible.width, middle + kBandHeight / 2.0f),
                        engine::Color4F(0.1f, 0.1f, 0.1f, 0.85f));
    addChild(band);

    engine::Label* text = engine::Label::createWithTTF(
        Localization::Instance()->Localize(IsPaused() ? "emergency_stop_paused" : "emergency_stop_notice"),
        "Roboto-Black.ttf", 34.0f, engine::Size::ZERO, engine::TextHAlignment::CENTER);
    text->setName("emergency_stop_text");
    text->setTextColor(engine::Color4B(255, 203, 0, 255));
    text->setPosition(origin.x + visible.width / 2.0f, middle);
    addChild(text, 1);

    // The brief kind adds no listener, so touches still reach the screen below. It is gone after
    // 2.5 + 0.3 = 2.8 s.
    if (!IsPaused()) {
        runAction(engine::Sequence::create(engine::DelayTime::create(kBriefSeconds),
                                           engine::FadeOut::create(0.3f),
                                           engine::CallFunc::create([this] { removeFromParent(); })));
        return true;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claims a touch wherever it lands, not just on the band; the drive goes on when the finger
    // lifts.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { Continue(); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void EmergencyStopNotice::Continue() {
    // The callback is moved into a local because removeFromParent may destroy this notice, and its
    // members with it. After that line only the local may be used. Clearing the member leaves
    // nothing to run twice.
    std::function<void()> onContinue = std::move(m_onContinue);
    m_onContinue = nullptr;
    removeFromParent();
    if (onContinue) {
        onContinue();
    }
}
