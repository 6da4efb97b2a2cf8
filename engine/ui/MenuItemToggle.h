#pragma once

#include "engine/ui/MenuItem.h"

#include <vector>

namespace engine {

// An item that shows one of several items and steps to the next one each time it is activated,
// before its callback runs.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(Callback callback, const std::vector<MenuItem*>& items);
    template <typename... Items>
    static MenuItemToggle* createWithCallback(Callback callback, MenuItem* first, Items*... rest) {
        return createWithCallback(std::move(callback), std::vector<MenuItem*>{first, rest...});
    }
    MenuItemToggle(Callback callback, const std::vector<MenuItem*>& items);
    ~MenuItemToggle() override;
    bool init() override;

    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return m_selectedIndex; }
    MenuItem* getSelectedItem() const;
    const std::vector<MenuItem*>& getSubItems() const { return m_items; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void onChildContentSizeChanged(Node* child) override;

private:
    std::vector<MenuItem*> m_items;
    std::size_t m_selectedIndex = 0;
    MenuItem* m_shown = nullptr;
};

} // namespace engine
