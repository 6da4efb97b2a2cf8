#include "driving/widgets/NextGoalViewController.h"

#include "content/ActionPoint.h"
#include "content/RailroadTrigger.h"
#include "content/StoryData.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menus/frame/SoundItemSupport.h"

namespace {

constexpr float kGoalScale = 1.0f / 3.0f;

} // namespace

NextGoalViewController* NextGoalViewController::create() {
    return engine::createAutoreleased<NextGoalViewController>();
}

bool NextGoalViewController::init() {
    setTexture("nextGoalControl.png");
    setName("NextGoalViewController");
    const engine::Size size = getContentSize();
    m_imageSlot = engine::Sprite::create();
    m_imageSlot->setScale(kGoalScale);
    m_imageSlot->setPosition(size.width / 6, size.height / 6);
    addChild(m_imageSlot, 1);
    m_label = engine::Label::createWithTTF("", "Roboto-Black.ttf", 20);
    m_label->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_label->setPosition(size.width / 6 + size.width / 6, size.height / 4);
    addChild(m_label, 1);
    return true;
}

void NextGoalViewController::setGoalImage(const std::string& image, const std::string&) {
    if (image.empty()) {
        m_imageSlot->setVisible(false);
        return;
    }
    m_imageSlot->setTexture(image);
    m_imageSlot->setVisible(true);
}

void NextGoalViewController::setGoalImage(const std::vector<std::string>& images, const std::string&) {
    for (const auto& goal : m_goals) {
        goal.second->removeFromParent();
    }
    m_goals.clear();
    const engine::Size size = getContentSize();
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i].empty()) {
            continue;
        }
        engine::Sprite* goal = SoundItemSupport::CreateSpriteOrEmpty(images[i]);
        goal->setScale(kGoalScale);
        goal->setPosition((static_cast<float>(i) + 0.5f) * size.width / 3, size.height / 6);
        addChild(goal, 1);
        m_goals.emplace_back(static_cast<int>(i), goal);
    }
}

void NextGoalViewController::SetGoalImage(const std::vector<std::shared_ptr<RailroadTrigger>>& targets,
                                          const RailroadTrigger* current, const StoryData* story) {
    std::vector<std::string> images;
    bool reached = false;
    for (const auto& target : targets) {
        if (!target) {
            continue;
        }
        reached = reached || (current != nullptr && target->position == current->position);
        if (!reached || story == nullptr) {
            continue;
        }
        const ActionPoint* point = story->GetActionPoint(target->position);
        if (point != nullptr && !point->buttonImage.empty()) {
            images.push_back(point->buttonImage);
        }
    }
    setGoalImage(images, "");
}
