/*
 * Keeps the pressed and enabled flags of a tappable node, runs its callback, and tests points
 * against its box.
 */
#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) {
        return;
    }
    // The callback may rebuild the menu and drop this item; keep both alive until it returns.
    retain();
    // Calling a copy lets the callback replace itself through setCallback() without destroying the
    // function that is running.
    Callback callback = m_callback;
    callback(this);
    release();
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    const AffineTransform toWorld = getNodeToWorldTransform();
    if (!toWorld.isInvertible()) {
        return false;
    }
    // Testing in the item's own space makes the check right for rotated or scaled items too, where
    // a box in world space would not fit.
    const Vec2 local = toWorld.inverted().apply(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

} // namespace engine
