/*
 * Shows goal pictures on a panel that adapts to them. There are two independent sources, the
 * single picture in m_imageSlot and the list in m_goals; setting one doesn't clear the other. Each
 * setter ends in FitPanelToSlots, which picks the panel image from the highest slot in use.
 * SetGoalImage turns the drive's targets into such a list.
 */
#include "driving/widgets/NextGoalViewController.h"

#include "content/ActionPoint.h"
#include "content/RailroadTrigger.h"
#include "content/StoryData.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>

namespace {

constexpr float kGoalScale = 1.0f / 3.0f;
// The panel for one, two and three slots; each is as many slots wide.
const char* const kPanels[NextGoalViewController::kSlots] = {"nextGoalControl_1.png", "nextGoalControl_2.png",
                                                             "nextGoalControl.png"};

} // namespace

NextGoalViewController* NextGoalViewController::create() {
    return engine::createAutoreleased<NextGoalViewController>();
}

bool NextGoalViewController::init() {
    // The full three-slot panel is loaded first because slot width and height are measured from
    // it; both are kept, as the texture changes later.
    setTexture("nextGoalControl.png");
    setName("NextGoalViewController");
    setAnchorPoint(engine::Vec2(0, 1));
    const engine::Size size = getContentSize();
    m_slotWidth = size.width / kSlots;
    m_height = size.height;
    m_imageSlot = engine::Sprite::create();
    m_imageSlot->setScale(kGoalScale);
    m_imageSlot->setPosition(SlotCentre(0));
    m_imageSlot->setVisible(false);
    addChild(m_imageSlot, 1);
    m_label = engine::Label::createWithTTF("", "Roboto-Black.ttf", 20);
    m_label->setAnchorPoint(engine::Vec2(0, 0.5f));
    m_label->setPosition(m_slotWidth, m_height / 4);
    addChild(m_label, 1);
    // m_shownSlots starts at -1, so this call is not skipped as unchanged and clears the measuring
    // texture.
    FitPanelToSlots();
    return true;
}

engine::Vec2 NextGoalViewController::SlotCentre(int slot) const {
    // Centred in the panel's height: the pictures sit inside the panel, not across its lower edge.
    return {(static_cast<float>(slot) + 0.5f) * m_slotWidth, m_height / 2};
}

void NextGoalViewController::setGoalImage(const std::string& image, const std::string&) {
    if (image.empty()) {
        m_imageSlot->setVisible(false);
    } else {
        m_imageSlot->setTexture(image);
        m_imageSlot->setVisible(true);
    }
    FitPanelToSlots();
}

void NextGoalViewController::setGoalImage(const std::vector<std::string>& images, const std::string&) {
    // The old sprites leave the panel before their pointers are dropped; otherwise they would stay
    // on screen under the new ones.
    for (const auto& goal : m_goals) {
        goal.second->removeFromParent();
    }
    m_goals.clear();
    for (std::size_t i = 0; i < images.size() && i < static_cast<std::size_t>(kSlots); ++i) {
        // The index is kept, so a gap stays a gap: "a", "", "c" fill slots 0 and 2. Names after
        // the third are ignored.
        if (images[i].empty()) {
            continue;
        }
        engine::Sprite* goal = SoundItemSupport::CreateSpriteOrEmpty(images[i]);
        goal->setScale(kGoalScale);
        goal->setPosition(SlotCentre(static_cast<int>(i)));
        addChild(goal, 1);
        m_goals.emplace_back(static_cast<int>(i), goal);
    }
    FitPanelToSlots();
}

void NextGoalViewController::SetGoalImage(const std::vector<std::shared_ptr<RailroadTrigger>>& targets,
                                          const RailroadTrigger* current, const StoryData* story) {
    std::vector<std::string> images;
    bool reached = false;
    for (const auto& target : targets) {
        if (!target) {
            continue;
        }
        // Targets are matched by position, not by pointer, and once matched all later ones count:
        // positions 1, 2, 3, 4 with current 2 leave 2, 3 and 4. Without a current target or a
        // story the list stays empty, which clears the pictures.
        reached = reached || (current != nullptr && target->position == current->position);
        if (!reached || story == nullptr) {
            continue;
        }
        const ActionPoint* point = story->GetActionPoint(target->position);
        // A target without a picture takes no slot; the following ones move up.
        if (point != nullptr && !point->buttonImage.empty()) {
            images.push_back(point->buttonImage);
        }
    }
    setGoalImage(images, "");
}

void NextGoalViewController::FitPanelToSlots() {
    int slots = m_imageSlot->isVisible() ? 1 : 0;
    for (const auto& goal : m_goals) {
        // The highest index counts, not the number of pictures: one picture in slot 2 alone needs
        // the three-slot panel.
        slots = std::max(slots, goal.first + 1);
    }
    if (slots == m_shownSlots) {
        return;
    }
    m_shownSlots = slots;
    if (slots == 0) {
        setTexture(static_cast<engine::Texture*>(nullptr));
        return;
    }
    // Without the narrower panel the three-slot one serves.
    if (!setTexture(kPanels[slots - 1])) {
        setTexture(kPanels[kSlots - 1]);
    }
}
