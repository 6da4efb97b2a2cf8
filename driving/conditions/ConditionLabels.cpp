/*
 * Builds text labels in the middle of the visible screen area for the driving steps. The returned
 * label isn't retained here, so a step that keeps the pointer takes its own reference.
 */
#include "driving/conditions/ConditionLabels.h"

#include "content/Localization.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"

engine::Label* ConditionLabels::AddCentred(engine::Node* scene, const std::string& text, float fontSize) {
    engine::Label* label = engine::Label::createWithTTF(text, "Roboto-Black.ttf", fontSize,
                                                        engine::Size::ZERO, engine::TextHAlignment::CENTER);
    PlaceAtCentre(label);
    // Without a scene the label gets no parent, and the caller alone can keep it.
    if (scene != nullptr) {
        scene->addChild(label, kLabelZ);
    }
    return label;
}

engine::Label* ConditionLabels::AddLocoDrivesToStart(engine::Node* scene) {
    engine::Label* label = AddCentred(scene, Localization::Instance()->Localize("loco_drives_to_start"), 50);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    return label;
}

void ConditionLabels::PlaceAtCentre(engine::Label* label) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    // The visible area may not start at zero: origin (0, 40) and size 800 by 600 give (400, 340).
    label->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
}
