/*
 * Builds a caption from the action's localized text, then a translucent band as wide as the
 * visible screen, and adds both to the scene. The label has to come first, because the band takes
 * its height and position from it.
 */
#include "animation/TextAnimationHandler.h"

#include "animation/AnimationScene.h"
#include "content/AnimationActionData.h"
#include "content/Localization.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"

#include <vector>

namespace {

constexpr float kFontSize = 32.0f;
constexpr float kBandMargin = 20.0f;
const engine::Color4F kBandColour(1.0f, 1.0f, 1.0f, 0.8f);

} // namespace

void TextAnimationHandler::HandleAnimation() {
    engine::Label* label = engine::Label::createWithTTF(
        Localization::Instance()->Localize(m_action->locaText), "Roboto-Black.ttf", kFontSize,
        engine::Size::ZERO, engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    if (label == nullptr) {
        return;
    }
    label->setTextColor(engine::Color4B::BLACK);
    m_scene->addChild(label, m_action->zIndex);
    PlaceNode(label);

    engine::Director* director = engine::Director::getInstance();
    const float left = director->getVisibleOrigin().x;
    const float right = left + director->getVisibleSize().width;
    const float halfHeight = label->getContentSize().height / 2.0f;
    // Read only after PlaceNode, since the band is centred on the label's final position. A label
    // 40 high at y 300 gets a band from 260 to 340.
    const float bottom = label->getPositionY() - halfHeight - kBandMargin;
    const float top = label->getPositionY() + halfHeight + kBandMargin;
    engine::DrawNode* band = engine::DrawNode::create();
    const std::vector<engine::Vec2> corners = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    band->drawPolygon(corners, kBandColour, 0.0f, kBandColour);
    // One step below the caption's z index, so the band lies behind the text.
    m_scene->addChild(band, m_action->zIndex - 1);
}
