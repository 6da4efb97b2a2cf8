#pragma once

#include "engine/scene/Layer.h"

#include <vector>

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

// Holds menu items and turns touches into item activations. Its origin is the layout centre: by
// default it sits at the centre of the visible area and is as big as it. A touch that lands on an
// enabled, visible item is claimed and swallowed; hidden or disabled menus and items, and items
// scaled to nothing, let touches through.
class Menu : public Layer {
public:
    static constexpr float DEFAULT_PADDING = 5.0f;

    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <typename... Items> static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray(std::vector<MenuItem*>{first, rest...});
    }
    explicit Menu(const std::vector<MenuItem*>& items = {});
    ~Menu() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // One row centred on the origin, items `padding` apart; widths count the items' scale.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(DEFAULT_PADDING); }
    void alignItemsHorizontallyWithPadding(float padding);
    // One column centred on the origin, first item on top.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(DEFAULT_PADDING); }
    void alignItemsVerticallyWithPadding(float padding);
    // Rows of the given sizes, first row on top, `rowPadding` between rows, the block centred on the
    // origin; a row's items are spread evenly over the menu's width. Items beyond the counts form
    // one more row.
    void alignItemsInColumns(const std::vector<int>& itemsPerRow, float rowPadding = DEFAULT_PADDING);

    // The item under a point in world space, front-most first; null when none can take it.
    MenuItem* getItemForLocation(const Vec2& worldPoint) const;

private:
    std::vector<MenuItem*> items() const;
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    void select(MenuItem* item);

    std::vector<MenuItem*> m_initialItems;
    EventListenerTouchOneByOne* m_listener = nullptr;
    MenuItem* m_selectedItem = nullptr;
    int m_trackedTouchId = -1;
    bool m_tracking = false;
    bool m_enabled = true;
};

} // namespace engine
