#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// An item showing a caption node (a label); it takes the caption's size, also when its text changes,
// and greys the caption while disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    MenuItemLabel(Node* label, Callback callback);
    ~MenuItemLabel() override;
    bool init() override;

    void setLabel(Node* label);
    Node* getLabel() const { return m_label; }
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }
    const Color3B& getDisabledColor() const { return m_disabledColor; }
    void setEnabled(bool enabled) override;

protected:
    void onChildContentSizeChanged(Node* child) override;

private:
    Node* m_label = nullptr;
    Node* m_pendingLabel;
    Color3B m_disabledColor{126, 126, 126};
    Color3B m_enabledColor;
};

} // namespace engine
