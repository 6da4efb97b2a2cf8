/*
 * Lays out a card from a container of witness slots and an action point, all of it once in init.
 * The markers and the name panel walk the same ordered list, skipping slots without a name, while
 * the picture and the station's name come from the action point and are left out when there is
 * none. After init the touch callbacks only switch the name panel's visibility, so the panel has
 * to exist before they are registered.
 */
#include "games/detective/deduction/NoteLocationView.h"

#include "content/ActionPoint.h"
#include "content/Localization.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "games/detective/deduction/NoteLocationIndicator.h"
#include "menus/frame/SoundItemSupport.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "Roboto-Black.ttf";
// The station's name runs along the bottom of the card, from the largest size down to the
// smallest, which is 14 points on the screen at the notepad's scale.
constexpr float kLargestName = 22.0f;
constexpr float kSmallestName = 16.0f;
constexpr float kNameRow = 24.0f;

// A label whose size drops from the start in steps of 2 until its text fits the width, never below
// the smallest size.
engine::Label* FittedLabel(const std::string& text, float start, float width, float smallest = 1.0f) {
    // Starting at 22 with a floor of 16, the sizes tried are 22, 20, 18 and 16. Text still too
    // wide at the floor is left as it is, so a caller can get a label wider than asked for.
    engine::Label* label = engine::Label::createWithTTF(text, kFont, start);
    float size = start;
    while (size > smallest && label->getTextSize().width > width) {
        size = std::max(smallest, size - 2.0f);
        label->setFontSize(size);
    }
    return label;
}

} // namespace

NoteLocationView* NoteLocationView::create(const CluedoStatementContainer& container,
                                           const ActionPoint* point) {
    return engine::createAutoreleased<NoteLocationView>(container, point);
}

bool NoteLocationView::init() {
    // The background comes first, since the steps below place their parts by the card's content
    // size.
    setTexture(kBackground);
    AddIndicators();
    AddPictureAndName();
    AddNamePanel();
    ListenToTouches();
    return true;
}

void NoteLocationView::AddIndicators() {
    const engine::Size size = getContentSize();
    const std::vector<CluedoStatementData> ordered = m_container.GetOrderedList();
    // The count includes slots without a name, so these shrink the markers' room although they
    // draw nothing. At least 1 keeps the division below from dividing by zero.
    const int count = std::max(1, static_cast<int>(ordered.size()));
    const float column = size.height - kNameRow;
    float y = size.height - kSpacing;
    for (const CluedoStatementData& slot : ordered) {
        if (!slot.name) {
            continue;
        }
        NoteLocationIndicator* indicator = NoteLocationIndicator::create(slot, false);
        const float height = indicator->getContentSize().height;
        // Height for one marker when all of them and a gap above and below each share the column.
        // With 3 slots on a card 124 high the column is 100 and the room (100 - 20) / 3 = 26.7, so
        // a marker 40 high is scaled to 0.67. Markers that fit are not enlarged.
        const float room = (column - kSpacing * static_cast<float>(count + 1)) / static_cast<float>(count);
        const float scale = height > room && height > 0 ? room / height : 1.0f;
        indicator->setScale(scale);
        // Anchored at the top left, so y is the marker's upper edge and the column grows
        // downwards. This replaces the centre anchor the indicator sets in its own init.
        indicator->setAnchorPoint(engine::Vec2(0, 1));
        indicator->setPosition(kSpacing, y);
        addChild(indicator, 1);
        y -= height * scale + kSpacing;
    }
}

void NoteLocationView::AddPictureAndName() {
    if (m_point == nullptr) {
        return;
    }
    const engine::Size size = getContentSize();
    // Right of the markers' column, which is at most a third of the card, above the name's row.
    const float left = size.width / 3.0f;
    // Leaves 10 free on either side of the picture: on a card 150 wide, left is 50 and width 80,
    // so the picture lies between x = 60 and x = 140.
    const float width = size.width - left - 20.0f;
    const float height = size.height - kNameRow - kSpacing;
    engine::Sprite* picture = SoundItemSupport::CreateSpriteOrEmpty(m_point->locationIcon);
    const engine::Size own = picture->getContentSize();
    if (own.width > 0 && own.height > 0 && width > 0) {
        // The smaller ratio keeps the whole picture inside the space without distorting it; a
        // small picture is enlarged.
        picture->setScale(std::min(width / own.width, height / own.height));
    }
    picture->setAnchorPoint(engine::Vec2(1, 1));
    picture->setPosition(size.width - 10.0f, size.height - kSpacing);
    addChild(picture, 1);

    engine::Label* name = FittedLabel(Localization::Instance()->Localize(m_point->locaName), kLargestName,
                                      size.width - 2 * kSpacing, kSmallestName);
    name->setTextColor(engine::Color4B::BLACK);
    name->setAnchorPoint(engine::Vec2(0.5f, 0));
    name->setPosition(size.width / 2, kSpacing);
    addChild(name, 1);
}

void NoteLocationView::AddNamePanel() {
    engine::Sprite* panel = SoundItemSupport::CreateSpriteOrEmpty(kNamePanel);
    const engine::Size size = panel->getContentSize();
    // With its lower right corner on the card's lower left corner, the panel opens to the left of
    // the card and does not cover it.
    panel->setAnchorPoint(engine::Vec2(1, 0));
    panel->setPosition(0, 0);
    panel->setVisible(false);
    const std::vector<CluedoStatementData> ordered = m_container.GetOrderedList();
    // Each slot gets an equal share of the panel's height. Skipped slots count here but do not
    // move y, so their space is left empty at the bottom and not between the names.
    const float row =
        ordered.empty() ? 0.0f : (size.height - 2 * kSpacing) / static_cast<float>(ordered.size());
    float y = size.height - kSpacing;
    for (const CluedoStatementData& slot : ordered) {
        if (!slot.name) {
            continue;
        }
        engine::Sprite* icon = SoundItemSupport::CreateSpriteOrEmpty(slot.name->GetImageName());
        const float iconHeight = icon->getContentSize().height;
        // An icon takes at most 80 percent of its row: in a row 40 high, one 64 high is scaled to
        // 0.5.
        if (iconHeight > row * 0.8f && iconHeight > 0) {
            icon->setScale(row * 0.8f / iconHeight);
        }
        icon->setColor(slot.name->colour);
        icon->setAnchorPoint(engine::Vec2(0, 0.5f));
        icon->setPosition(kSpacing * 2, y - row / 2);
        panel->addChild(icon);
        // The width after scaling, because the name starts to the right of the icon as it is
        // drawn. The name's width limit leaves 10 before the icon, 10 between icon and name and 10
        // after the name.
        const float iconWidth = icon->getContentSize().width * icon->getScaleX();
        engine::Label* name = FittedLabel(slot.name->name, 30.0f, size.width - iconWidth - 6 * kSpacing);
        const engine::Color3B colour = slot.name->colour;
        name->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        name->setPosition(kSpacing * 4 + iconWidth, y - row / 2);
        panel->addChild(name);
        y -= row;
    }
    addChild(panel, 2);
    m_namePanel = panel;
}

void NoteLocationView::ListenToTouches() {
    // The dispatcher passes hidden pages by, so the panel answers only while the map shows.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
        const engine::Size size = getContentSize();
        // Returning false leaves the touch unclaimed, so the release callback does not run for
        // touches that begin outside the card.
        if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) {
            return false;
        }
        m_namePanel->setVisible(true);
        return true;
    };
    const auto release = [this](engine::Touch*, engine::Event*) { m_namePanel->setVisible(false); };
    listener->onTouchEnded = release;
    // A cancelled touch gets no ended call, so without this the panel would stay open.
    listener->onTouchCancelled = release;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
}
