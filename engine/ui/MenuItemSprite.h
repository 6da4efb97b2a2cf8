#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// An item drawn by image nodes: the normal one, the selected one while pressed and the disabled one
// while disabled (each falls back to the normal image when missing). The item takes the normal
// image's size; images can be replaced at any time.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Callback callback);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  Callback callback);
    MenuItemSprite(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback);
    ~MenuItemSprite() override;
    bool init() override;

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selected; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void onChildContentSizeChanged(Node* child) override;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* m_normal = nullptr;
    Node* m_selected = nullptr;
    Node* m_disabled = nullptr;
    // Held until init() attaches them.
    Node* m_pending[3] = {nullptr, nullptr, nullptr};
};

} // namespace engine
