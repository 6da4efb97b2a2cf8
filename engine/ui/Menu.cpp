/*
 * Tracks one finger at a time over a group of items and lays those items out around the menu's
 * origin. Touch callbacks set up in init() pass the finger's position to getItemForLocation(), and
 * select() moves the highlight to whatever that finds. The lift then activates the item still
 * highlighted. The tracked touch id and the selected item are shared by all four touch handlers,
 * and onExit() clears the press so that a later lift does nothing. The align methods run only when
 * called, so items added or resized afterwards need another call.
 */
#include "engine/ui/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The absolute value keeps a mirrored item, one with a negative scale, from shrinking the total:
// width 100 at scale -1 still counts as 100.
float scaledWidth(const MenuItem* item) {
    return item->getContentSize().width * std::fabs(item->getScaleX());
}
float scaledHeight(const MenuItem* item) {
    return item->getContentSize().height * std::fabs(item->getScaleY());
}
} // namespace

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>(items);
}

Menu::Menu(const std::vector<MenuItem*>& items) : m_initialItems(items) {
    // Nulls go first because init() hands every remaining entry to addChild().
    m_initialItems.erase(std::remove(m_initialItems.begin(), m_initialItems.end(), nullptr),
                         m_initialItems.end());
}

// Deselecting first gives back the reference select() holds on the highlighted item. The listener
// is still null when init() failed or never ran.
Menu::~Menu() {
    select(nullptr);
    if (m_listener != nullptr) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
    }
}

bool Menu::init() {
    if (!Layer::init()) {
        return false;
    }
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    // Puts the origin at the visible centre: a visible size of 800 x 600 adds (400, 300) to the
    // visible origin.
    setPosition(director->getVisibleOrigin() + Vec2(visible.width * 0.5f, visible.height * 0.5f));
    for (MenuItem* item : m_initialItems) {
        addChild(item);
    }
    m_initialItems.clear();

    m_listener = EventListenerTouchOneByOne::create();
    // This reference belongs to the menu and is released in the destructor, so the same listener
    // can be checked and registered again on later entries.
    m_listener->retain();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    m_listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    m_listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    m_listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    // Registered on entry: a clean-up (removal for good) drops the registration with the node's others.
    if (!m_listener->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener,
                                                                                              this);
    }
}

void Menu::onExit() {
    select(nullptr);
    // Without this, a menu taken away in mid-press would refuse all new touches when it came back,
    // as onTouchBegan() rejects them while tracking.
    m_tracking = false;
    Layer::onExit();
}

// Other kinds of child are skipped, so decorations added to a menu don't take part in the layout.
std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> result;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) {
            result.push_back(item);
        }
    }
    return result;
}

MenuItem* Menu::getItemForLocation(const Vec2& worldPoint) const {
    std::vector<Node*> children = getChildren();
    // Sorts a copy by z-order and walks it backwards. The sort is stable, so among equal z-orders
    // the later child wins: A(0), B(1), C(0) sort to A, C, B and are tried as B, C, A.
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

// Keeps one reference to the selected item, so an item removed from the menu in mid-press is still
// valid when unselected() is called on it. The early return keeps retains and releases paired. The
// field changes before either item is notified, so a nested call sees the new selection.
void Menu::select(MenuItem* item) {
    if (item == m_selectedItem) {
        return;
    }
    MenuItem* previous = m_selectedItem;
    m_selectedItem = item;
    if (item != nullptr) {
        item->retain();
        item->selected();
    }
    if (previous != nullptr) {
        previous->unselected();
        previous->release();
    }
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked; returning false leaves the touch unclaimed.
    if (!m_enabled || m_tracking || !isVisibleInTree()) {
        return false;
    }
    MenuItem* item = getItemForLocation(touch->getLocation());
    if (item == nullptr) {
        return false;
    }
    m_tracking = true;
    m_trackedTouchId = touch->getId();
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!m_tracking || touch->getId() != m_trackedTouchId) {
        return;
    }
    // Off every item this selects null but tracking goes on, so the finger can slide back, or onto
    // another item, and select that.
    select(getItemForLocation(touch->getLocation()));
}

void Menu::onTouchEnded(Touch* touch) {
    if (!m_tracking || touch->getId() != m_trackedTouchId) {
        return;
    }
    m_tracking = false;
    // The lift's own position is not looked up; the item selected by the last began or moved event
    // counts.
    MenuItem* item = m_selectedItem;
    if (item == nullptr) {
        return;
    }
    // The extra references keep the item and the menu alive through the callback, which may remove
    // either one, and select(nullptr) drops the reference the menu held.
    item->retain();
    retain();
    // Unselecting before activation means the callback finds the item no longer pressed.
    select(nullptr);
    // The menu may have been disabled since the touch began; the press then ends without an
    // activation.
    if (m_enabled) {
        item->activate();
    }
    release();
    item->release();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (!m_tracking || touch->getId() != m_trackedTouchId) {
        return;
    }
    m_tracking = false;
    select(nullptr);
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    if (list.empty()) {
        return;
    }
    float width = padding * static_cast<float>(list.size() - 1);
    for (const MenuItem* item : list) {
        width += scaledWidth(item);
    }
    // x is the left edge of the next item. Widths 100 and 50 with padding 10 total 160, so x
    // starts at -80; with middle anchors the items land at -30 and 55.
    float x = -width * 0.5f;
    for (MenuItem* item : list) {
        const float w = scaledWidth(item);
        item->setPosition(x + w * item->getAnchorPoint().x, 0.0f);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    if (list.empty()) {
        return;
    }
    float height = padding * static_cast<float>(list.size() - 1);
    for (const MenuItem* item : list) {
        height += scaledHeight(item);
    }
    // y is the top edge of the next item and moves down. Heights 40 and 20 with padding 10 total
    // 70, so y starts at 35; with middle anchors the items land at 15 and -25.
    float y = height * 0.5f;
    for (MenuItem* item : list) {
        const float h = scaledHeight(item);
        item->setPosition(0.0f, y - h * (1.0f - item->getAnchorPoint().y));
        y -= h + padding;
    }
}

void Menu::alignItemsInColumns(const std::vector<int>& itemsPerRow, float rowPadding) {
    const std::vector<MenuItem*> list = items();
    std::vector<std::vector<MenuItem*>> rows;
    std::size_t next = 0;
    for (int count : itemsPerRow) {
        if (next >= list.size()) {
            break;
        }
        // A negative count is raised to 0 before the cast, which would otherwise turn it into a
        // huge number. Five items with counts {2, 0, 2} give rows of 2, 2 and 1; the zero adds no
        // row and so no padding.
        const std::size_t take = std::min(list.size() - next, static_cast<std::size_t>(std::max(0, count)));
        if (take > 0) {
            rows.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(next),
                              list.begin() + static_cast<std::ptrdiff_t>(next + take));
        }
        next += take;
    }
    if (next < list.size()) {
        rows.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(next), list.end());
    }
    if (rows.empty()) {
        return;
    }
    std::vector<float> rowHeights;
    float height = rowPadding * static_cast<float>(rows.size() - 1);
    for (const auto& row : rows) {
        float tallest = 0.0f;
        for (const MenuItem* item : row) {
            tallest = std::max(tallest, scaledHeight(item));
        }
        rowHeights.push_back(tallest);
        height += tallest;
    }
    const float width = getContentSize().width;
    float top = height * 0.5f;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const float centreY = top - rowHeights[r] * 0.5f;
        const float columns = static_cast<float>(rows[r].size());
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            MenuItem* item = rows[r][c];
            // Splits the width into one more part than there are columns: width 300 with two items
            // puts the centres at -50 and 50. Item widths are not considered, so wide items can
            // overlap.
            const float centreX = -width * 0.5f + width * static_cast<float>(c + 1) / (columns + 1.0f);
            // setPosition() places the anchor point, so the centre is shifted by the anchor's
            // distance from the middle: nothing at 0.5, half the scaled width to the left at 0.
            item->setPosition(centreX + scaledWidth(item) * (item->getAnchorPoint().x - 0.5f),
                              centreY + scaledHeight(item) * (item->getAnchorPoint().y - 0.5f));
        }
        top -= rowHeights[r] + rowPadding;
    }
}

} // namespace engine
