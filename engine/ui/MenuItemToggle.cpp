/*
 * Presents a list of items as one, with only the current one attached as a child. Activation steps
 * the index, swaps the child and then runs the toggle's own callback; the sub-items' callbacks are
 * not called. The toggle holds a reference to each sub-item for its whole life, so those off
 * screen stay valid.
 */
#include "engine/ui/MenuItemToggle.h"

#include <algorithm>

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback, const std::vector<MenuItem*>& items) {
    return createAutoreleased<MenuItemToggle>(std::move(callback), items);
}

MenuItemToggle::MenuItemToggle(Callback callback, const std::vector<MenuItem*>& items)
    : MenuItem(std::move(callback)), m_items(items) {
    m_items.erase(std::remove(m_items.begin(), m_items.end(), nullptr), m_items.end());
    for (MenuItem* item : m_items) {
        item->retain();
    }
}

MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : m_items) {
        item->release();
    }
}

bool MenuItemToggle::init() {
    // An empty list is refused here, which also keeps activate() from taking a remainder by zero.
    if (!MenuItem::init() || m_items.empty()) {
        return false;
    }
    setSelectedIndex(0);
    return true;
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return m_selectedIndex < m_items.size() ? m_items[m_selectedIndex] : nullptr;
}

// An index out of range is ignored, and the callback does not run from here. If the same item is
// listed twice in a row, the index moves while the child stays.
void MenuItemToggle::setSelectedIndex(std::size_t index) {
    if (index >= m_items.size()) {
        return;
    }
    m_selectedIndex = index;
    MenuItem* item = m_items[index];
    if (item == m_shown) {
        return;
    }
    if (m_shown != nullptr) {
        // Removed without clean-up because the item may be shown again.
        removeChild(m_shown, false);
    }
    m_shown = item;
    item->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    item->setPosition(Vec2::ZERO);
    addChild(item);
    setContentSize(item->getContentSize());
}

void MenuItemToggle::activate() {
    if (!isEnabled()) {
        return;
    }
    // Wraps round: with three items, index 2 goes to 0. The step comes before the base call so
    // that the callback reads the new index.
    setSelectedIndex((m_selectedIndex + 1) % m_items.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (m_shown != nullptr) {
        m_shown->selected();
    }
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    // Menu unselects an item before activating it, so this reaches the sub-item that was pressed
    // and not the next one.
    if (m_shown != nullptr) {
        m_shown->unselected();
    }
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are updated too, so whichever is shown next matches the toggle's state.
    for (MenuItem* item : m_items) {
        item->setEnabled(enabled);
    }
}

void MenuItemToggle::onChildContentSizeChanged(Node* child) {
    if (child == m_shown) {
        setContentSize(child->getContentSize());
    }
}

} // namespace engine
