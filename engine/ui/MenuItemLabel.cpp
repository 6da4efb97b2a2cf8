/*
 * Wraps a caption node as a menu item, following its size and swapping its colour as the item is
 * enabled or disabled. The constructor only holds the caption; init() attaches it through
 * setLabel(), which later replacements also use.
 */
#include "engine/ui/MenuItemLabel.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return createAutoreleased<MenuItemLabel>(label, std::move(callback));
}

MenuItemLabel::MenuItemLabel(Node* label, Callback callback)
    : MenuItem(std::move(callback)), m_pendingLabel(label) {
    if (m_pendingLabel != nullptr) {
        m_pendingLabel->retain();
    }
}

MenuItemLabel::~MenuItemLabel() {
    if (m_pendingLabel != nullptr) {
        m_pendingLabel->release();
    }
}

bool MenuItemLabel::init() {
    if (!MenuItem::init() || m_pendingLabel == nullptr) {
        return false;
    }
    setLabel(m_pendingLabel);
    // Released only after setLabel() has added the caption as a child. If init() fails earlier,
    // the destructor gives the reference back.
    m_pendingLabel->release();
    m_pendingLabel = nullptr;
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == m_label || label == nullptr) {
        return;
    }
    if (m_label != nullptr) {
        removeChild(m_label, true);
    }
    m_label = label;
    m_label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    m_label->setPosition(Vec2::ZERO);
    addChild(m_label);
    // The new caption's own colour is saved before any greying, so enabling the item can restore
    // it.
    m_enabledColor = m_label->getColor();
    if (!isEnabled()) {
        m_label->setColor(m_disabledColor);
    }
    setContentSize(m_label->getContentSize());
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Acting only on a real change matters: disabling twice would otherwise save the grey as the
    // enabled colour. The base call comes last because this test needs the old state.
    if (enabled != isEnabled() && m_label != nullptr) {
        if (enabled) {
            m_label->setColor(m_enabledColor);
        } else {
            m_enabledColor = m_label->getColor();
            m_label->setColor(m_disabledColor);
        }
    }
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::onChildContentSizeChanged(Node* child) {
    if (child == m_label) {
        setContentSize(child->getContentSize());
    }
}

} // namespace engine
