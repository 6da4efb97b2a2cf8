#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

// A tappable entry of a Menu. The menu calls selected() when a finger goes down on it, unselected()
// when the finger leaves or lifts, and activate() when it lifts on it.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    explicit MenuItem(Callback callback = nullptr) : m_callback(std::move(callback)) {}
    bool init() override;

    // Calls the callback with this item as sender when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // The item's rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }
    // Whether a world point lies on the item; never for an item scaled to nothing.
    bool containsWorldPoint(const Vec2& worldPoint) const;

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

} // namespace engine
