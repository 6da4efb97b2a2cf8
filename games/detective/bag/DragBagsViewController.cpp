/*
 * Runs the pop-up where bags are dragged into code slots. SetStateDataAndCreateBagImages rebuilds
 * the content for a code and needs init to have run, since it uses the button and menu made there.
 * The touch handlers drag a copy of a row bag and drop it into m_items, which holds one slot per
 * entry of m_code in the same order. The button then works in two stages: the first press checks
 * and colours the slots, the second hides the pop-up and passes the result to the condition.
 * m_checked and m_reported keep these stages in order.
 */
#include "games/detective/bag/DragBagsViewController.h"

#include "app/state/GOD.h"
#include "content/Localization.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "games/detective/bag/DrivingBagStateData.h"
#include "games/detective/bag/DrivingBag_DragBags_Condition.h"
#include "menus/frame/MenuItemImageFontSound.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr const char* kCodeImage = "btn_code_normal.png";
constexpr const char* kCodeSelectedImage = "btn_code_selected.png";
constexpr const char* kOkImage = "btn_ok_normal.png";
constexpr const char* kOkSelectedImage = "btn_ok_selected.png";
constexpr float kButtonScale = 0.6f;
constexpr float kBagGap = 7.0f;
constexpr float kSlotGap = 25.0f;
// Margin of both rows: the bags from the top edge, where it is multiplied by the display scale
// factor, and the slots from the bottom edge.
constexpr float kEdge = 15.0f;
constexpr float kGrowDelay = 0.6f;
constexpr float kIntoSlotSeconds = 0.25f;
constexpr float kReportDelay = 0.05f;

float RandomGrowSeconds() {
    // The remainder runs from 0 to 300, which gives 0.3 to 0.6 seconds, so the sprites do not all
    // grow in step.
    return 0.3f + static_cast<float>(lrand48() % 301) / 1000.0f;
}

// Sprites side by side, the given gap apart, centred on the middle of a row this wide.
void LayOutRow(const std::vector<engine::Sprite*>& sprites, float gap, float rowWidth, float y) {
    // Two sprites 100 wide with a gap of 25 in a row of 425 take 225, so x starts at 100 and the
    // centres land at 150 and 275.
    float total = 0.0f;
    for (engine::Sprite* sprite : sprites) {
        total += sprite->getContentSize().width;
    }
    // There is one gap fewer than sprites. The size is unsigned, so an empty list is handled apart
    // to keep the subtraction from wrapping round.
    total += gap * static_cast<float>(sprites.empty() ? 0 : sprites.size() - 1);
    float x = (rowWidth - total) / 2;
    for (engine::Sprite* sprite : sprites) {
        const float width = sprite->getContentSize().width;
        sprite->setPosition(x + width / 2, y);
        x += width + gap;
    }
}

} // namespace

DragBagsViewController* DragBagsViewController::create() {
    return engine::createAutoreleased<DragBagsViewController>();
}

DragBagsViewController::~DragBagsViewController() {
    // If the pop-up goes away in the middle of a drag, the hold taken in onTouchBegan still has to
    // be given up.
    if (m_draggedBag != nullptr) {
        m_draggedBag->release();
    }
}

bool DragBagsViewController::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setName("DragBagsViewController");
    setContentSize(engine::Size(visible.width - 260.0f, visible.height - 220.0f));
    const engine::Size size = getContentSize();

    m_background = SoundItemSupport::CreateSpriteOrEmpty(kBackgroundImage);
    m_background->setPosition(size.width / 2, size.height / 2);
    addChild(m_background);

    m_button = MenuItemImageFontSound::create(
        Localization::Instance()->Localize("enter_code"), 25.0f, kCodeImage, kCodeSelectedImage,
        [this](engine::Ref*) { OKButtonPressed(); }, engine::Size::ZERO, -80.0f, 0.0f, false, true);
    m_button->setName("enter_code");
    m_button->setScale(kButtonScale);
    m_button->SetTextColors(engine::Color4B::WHITE, engine::Color4B::BLACK);
    m_menu = engine::Menu::create(m_button);
    m_button->setPosition(0, 0);
    const engine::Size button = m_button->getContentSize();
    const float backgroundWidth = std::max(m_background->getContentSize().width, size.width);
    // The menu sits slightly inside the lower right corner: a button 200 wide puts it 0.2 * 200 *
    // 0.6 = 24 from the right edge.
    m_menu->setPosition(backgroundWidth - 0.2f * button.width * kButtonScale,
                        0.2f * button.height * kButtonScale);
    m_menu->setVisible(false);
    addChild(m_menu, 100000);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Touches claimed for dragging still go on to other listeners.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEnded(touch); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    // Hidden through the base class, because the override would also scale the background to zero
    // and run the content animation.
    LightBoxBaseViewController::setVisible(false);
    return true;
}

// Each slot is judged on its own. Against the code red, blue: red in slot 0 is green, red in slot
// 1 is orange, and yellow in either is red. A colour placed twice is not counted against how often
// the code holds it.
std::string DragBagsViewController::FeedbackImage(const std::string& colour, std::size_t slot,
                                                  const std::vector<BagData>& code) {
    if (slot < code.size() && code[slot].colour == colour) {
        return kGreenSlotImage;
    }
    const bool elsewhere =
        std::any_of(code.begin(), code.end(), [&colour](const BagData& bag) { return bag.colour == colour; });
    return elsewhere ? kOrangeSlotImage : kRedSlotImage;
}

void DragBagsViewController::SetButtonLook(const std::string& normal, const std::string& selected,
                                           const std::string& label) {
    m_button->setNormalImage(SoundItemSupport::CreateSpriteOrEmpty(normal));
    m_button->setSelectedImage(SoundItemSupport::CreateSpriteOrEmpty(selected));
    // The caption is optional; without one only the pictures change.
    if (engine::Label* caption = m_button->GetLabel()) {
        caption->setString(label);
    }
}

// The lists hold plain pointers to child sprites, so the sprites are detached before the lists are
// emptied. Afterwards no drag is running and the next touch starts afresh.
void DragBagsViewController::ClearBagsAndSlots() {
    for (auto& entry : m_rowBags) {
        entry.first->removeFromParent();
    }
    m_rowBags.clear();
    for (BagItem& item : m_items) {
        // A dropped bag is a child of the pop-up and not of its slot, so removing the slot would
        // leave it behind.
        if (item.bagSprite != nullptr) {
            item.bagSprite->removeFromParent();
        }
        if (item.slotSprite != nullptr) {
            item.slotSprite->removeFromParent();
        }
    }
    m_items.clear();
    if (m_draggedBag != nullptr) {
        m_draggedBag->removeFromParent();
        m_draggedBag->release();
        m_draggedBag = nullptr;
    }
    m_touchId = -1;
    RemoveHint();
}

// The order matters: the old content is cleared before the new is appended to the same lists,
// CreateSlots needs m_code, and CreateHint needs both rows in place. Resetting the three flags
// allows dragging and checking again.
void DragBagsViewController::SetStateDataAndCreateBagImages(DrivingBagStateData* state,
                                                            std::vector<BagData> code,
                                                            DrivingBag_DragBags_Condition* condition) {
    m_state = state;
    m_code = std::move(code);
    m_condition = condition;
    m_checked = false;
    m_correct = false;
    m_reported = false;
    ClearBagsAndSlots();
    SetButtonLook(kCodeImage, kCodeSelectedImage, Localization::Instance()->Localize("enter_code"));
    m_menu->setVisible(false);
    CreateBagRow();
    CreateSlots();
    CreateHint();
}

void DragBagsViewController::CreateBagRow() {
    // Without state data the row stays empty, and CreateHint then makes no hint either.
    if (m_state == nullptr) {
        return;
    }
    std::vector<engine::Sprite*> sprites;
    for (const BagData& bag : m_state->availableBags) {
        engine::Sprite* sprite = SoundItemSupport::CreateSpriteOrEmpty(bag.ImageName());
        sprite->setName(bag.ImageName());
        addChild(sprite, 10);
        m_rowBags.emplace_back(sprite, bag);
        sprites.push_back(sprite);
    }
    const float height = sprites.empty() ? 0.0f : sprites.front()->getContentSize().height;
    // Positions are sprite centres, hence the half height: at a content height of 500, bags 100
    // high and a scale factor of 1, the row lies at 435.
    LayOutRow(sprites, kBagGap, getContentSize().width,
              getContentSize().height - kEdge * GOD::Instance()->displayScaleFactor - height / 2);
}

void DragBagsViewController::CreateSlots() {
    std::vector<engine::Sprite*> sprites;
    // One slot per code entry; the check compares slot i with code entry i.
    for (std::size_t i = 0; i < m_code.size(); ++i) {
        BagItem item;
        item.slotSprite = SoundItemSupport::CreateSpriteOrEmpty(kEmptySlotImage);
        item.slotSprite->setName("safe_slot_" + std::to_string(i + 1));
        item.backgroundImageName = kEmptySlotImage;
        addChild(item.slotSprite, 10);
        sprites.push_back(item.slotSprite);
        m_items.push_back(item);
    }
    const float height = sprites.empty() ? 0.0f : sprites.front()->getContentSize().height;
    LayOutRow(sprites, kSlotGap, getContentSize().width, kEdge + height / 2);
}

void DragBagsViewController::CreateHint() {
    if (m_rowBags.empty() || m_items.empty()) {
        return;
    }
    m_hint = SoundItemSupport::CreateSpriteOrEmpty(kHintImage);
    m_hint->setName(kHintImage);
    engine::Label* label = engine::Label::createWithTTF(Localization::Instance()->Localize("drag_me"),
                                                        "Roboto-Black.ttf", 25.0f);
    label->setTextColor(engine::Color4B(255, 140, 0, 255));
    const engine::Size hint = m_hint->getContentSize();
    label->setPosition(hint.width / 2, hint.height / 4);
    m_hint->addChild(label);
    // The hint shows a drag from the last bag in the row to the first slot.
    const engine::Vec2 from = m_rowBags.back().first->getPosition();
    const engine::Vec2 to = m_items.front().slotSprite->getPosition();
    m_hint->setPosition(from);
    // One round shrinks the hint, glides it to the slot, grows it back, rests and jumps to the
    // start, which takes 3.91 seconds in all.
    m_hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseBounceIn::create(engine::ScaleTo::create(0.6f, 0.7f)), engine::MoveTo::create(2.2f, to),
        engine::EaseBounceOut::create(engine::ScaleTo::create(0.6f, 1.0f)), engine::DelayTime::create(0.5f),
        engine::MoveTo::create(0.01f, from))));
    addChild(m_hint, kHintZ);
}

void DragBagsViewController::RemoveHint() {
    if (m_hint != nullptr) {
        m_hint->removeFromParent();
        m_hint = nullptr;
    }
}

// The base switches visibility at once; the light box is made only on showing.
void DragBagsViewController::setVisible(bool visible) {
    LightBoxBaseViewController::setVisible(visible);
    m_background->setScale(visible ? 1.0f : 0.0f);
    if (visible) {
        CreateLightBox();
    }
    AnimateContent(visible);
}

void DragBagsViewController::AnimateContent(bool in) {
    std::vector<engine::Node*> nodes;
    for (auto& entry : m_rowBags) {
        nodes.push_back(entry.first);
    }
    for (BagItem& item : m_items) {
        nodes.push_back(item.slotSprite);
    }
    for (engine::Node* node : nodes) {
        // Showing and hiding both animate the scale, so an animation still running would pull
        // against the new one.
        node->stopAllActions();
        if (in) {
            node->setScale(0.0f);
            // With the wait of 0.6 seconds, each sprite reaches full size 0.9 to 1.2 seconds after
            // the pop-up is shown.
            node->runAction(engine::Sequence::create(
                engine::DelayTime::create(kGrowDelay),
                engine::EaseBounceOut::create(engine::ScaleTo::create(RandomGrowSeconds(), 1.0f))));
        } else {
            node->runAction(engine::EaseBounceIn::create(engine::ScaleTo::create(RandomGrowSeconds(), 0.0f)));
        }
    }
}

bool DragBagsViewController::onTouchBegan(engine::Touch* touch) {
    // Refuses touches while hidden, a second finger during a drag, and any change of bags once the
    // code has been checked.
    if (!isVisible() || m_draggedBag != nullptr || m_checked) {
        return false;
    }
    // Any touch that gets this far removes the hint, even if it hits no bag.
    RemoveHint();
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    for (auto& [sprite, bag] : m_rowBags) {
        if (!sprite->getBoundingBox().containsPoint(point)) {
            continue;
        }
        // A new sprite is dragged and the row keeps its own, so the same kind of bag can go into
        // several slots.
        m_draggedBag = SoundItemSupport::CreateSpriteOrEmpty(bag.ImageName());
        // This hold belongs to the drag. It is released in onTouchEnded, in ClearBagsAndSlots or
        // in the destructor, whichever ends the drag.
        m_draggedBag->retain();
        m_draggedBag->setName("dragged_bag");
        m_draggedBag->setPosition(point);
        addChild(m_draggedBag, kDraggedBagZ);
        m_draggedData = BagData(bag.colour, 1);
        m_touchId = touch->getId();
        return true;
    }
    return false;
}

void DragBagsViewController::onTouchMoved(engine::Touch* touch) {
    if (m_draggedBag != nullptr && touch->getId() == m_touchId) {
        m_draggedBag->setPosition(convertToNodeSpace(touch->getLocation()));
    }
}

void DragBagsViewController::onTouchEnded(engine::Touch* touch) {
    // Only the finger that began the drag can end it.
    if (m_draggedBag == nullptr || touch->getId() != m_touchId) {
        return;
    }
    // The drop comes before the release, as it still uses m_draggedBag. A bag that landed stays
    // alive as a child of the pop-up; one that missed has been detached.
    DropDraggedBag(convertToNodeSpace(touch->getLocation()));
    m_draggedBag->release();
    m_draggedBag = nullptr;
    m_touchId = -1;
}

void DragBagsViewController::DropDraggedBag(const engine::Vec2& point) {
    for (BagItem& item : m_items) {
        if (!item.slotSprite->getBoundingBox().containsPoint(point)) {
            continue;
        }
        // A bag dropped on a filled slot replaces the one already there.
        if (item.bagSprite != nullptr) {
            item.bagSprite->removeFromParent();
        }
        item.bagSprite = m_draggedBag;
        // Lowered from the drag's height to 20, which is still above the slots and row bags at 10.
        item.bagSprite->setLocalZOrder(20);
        item.bagSprite->runAction(
            engine::Spawn::create(engine::MoveTo::create(kIntoSlotSeconds, item.slotSprite->getPosition()),
                                  engine::ScaleTo::create(kIntoSlotSeconds, kBagInSlotScale)));
        item.bagData = m_draggedData;
        // The button appears with the last filled slot. Bags can be replaced but not taken out, so
        // it stays until the next code is set.
        m_menu->setVisible(AllSlotsFilled());
        return;
    }
    // No slot was hit, so the bag disappears and the slots stay as they were.
    m_draggedBag->removeFromParent();
}

bool DragBagsViewController::AllSlotsFilled() const {
    // all_of is true for an empty list, so a code without entries has to be ruled out first.
    return !m_items.empty() &&
           std::all_of(m_items.begin(), m_items.end(), [](const BagItem& item) { return item.HasBag(); });
}

void DragBagsViewController::OKButtonPressed() {
    // m_reported ignores further presses during the short delay, so the condition hears of an
    // attempt only once.
    if (!AllSlotsFilled() || m_reported) {
        return;
    }
    if (!m_checked) {
        CheckCode();
        return;
    }
    m_reported = true;
    runAction(engine::Sequence::create(engine::DelayTime::create(kReportDelay),
                                       engine::CallFunc::create([this] { ReportCode(); })));
}

void DragBagsViewController::CheckCode() {
    m_correct = m_items.size() == m_code.size();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // Reading the bag's colour without a test relies on OKButtonPressed having made sure that
        // every slot is filled.
        const std::string image = FeedbackImage(m_items[i].bagData->colour, i, m_code);
        // This also stores the picture's name in the item, which is how the feedback reaches the
        // copies made in ReportCode.
        m_items[i].setBackgroundImage(image);
        // A single slot that is not green makes the whole attempt wrong.
        m_correct = m_correct && image == kGreenSlotImage;
    }
    // From here on onTouchBegan refuses drags, so the bags reported are the ones that were
    // checked.
    m_checked = true;
    SetButtonLook(kOkImage, kOkSelectedImage, "");
}

void DragBagsViewController::ReportCode() {
    std::vector<BagItem> copies;
    // The condition gets copies without sprites, so what it keeps does not point at sprites that
    // ClearBagsAndSlots later removes.
    for (const BagItem& item : m_items) {
        copies.push_back(item.CopyWithoutSprites());
    }
    setVisible(false);
    if (m_condition != nullptr) {
        // The condition may finish and let go of this pop-up's caller; keep it for the call.
        DrivingBag_DragBags_Condition* condition = m_condition;
        // Cleared before the call, so a new condition set during it is not wiped afterwards.
        m_condition = nullptr;
        condition->retain();
        condition->EnteredCodeCorrectly(m_correct, copies, m_code);
        condition->release();
    }
}
