/*
 * Shows exactly one of up to three image children according to the item's enabled and pressed
 * state. The constructor holds the images and init() attaches them through the public setters.
 * Each setter or state change ends in updateImagesVisibility(), which works out the choice afresh
 * from the current flags.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Callback callback) {
    return create(normalImage, selectedImage, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       Callback callback) {
    return createAutoreleased<MenuItemSprite>(normalImage, selectedImage, disabledImage, std::move(callback));
}

MenuItemSprite::MenuItemSprite(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback)
    : MenuItem(std::move(callback)), m_pending{normalImage, selectedImage, disabledImage} {
    for (Node* image : m_pending) {
        if (image != nullptr) {
            image->retain();
        }
    }
}

MenuItemSprite::~MenuItemSprite() {
    for (Node* image : m_pending) {
        if (image != nullptr) {
            image->release();
        }
    }
}

bool MenuItemSprite::init() {
    // A normal image is required at creation, since it gives the item its size and is the fallback
    // for the other two.
    if (!MenuItem::init() || m_pending[0] == nullptr) {
        return false;
    }
    setNormalImage(m_pending[0]);
    setSelectedImage(m_pending[1]);
    setDisabledImage(m_pending[2]);
    for (Node*& image : m_pending) {
        if (image != nullptr) {
            image->release();
            // Cleared so that the destructor does not release the same reference again.
            image = nullptr;
        }
    }
    return true;
}

// The slot is passed by reference, so one routine serves all three images. Null empties the slot,
// and setting the image already there leaves it attached. The bottom-left anchor at zero lines the
// image up with the item's own box.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) {
        return;
    }
    if (slot != nullptr) {
        removeChild(slot, true);
    }
    slot = image;
    if (image != nullptr) {
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image);
    // Removing the normal image leaves the item's last size in place.
    if (m_normal != nullptr) {
        setContentSize(m_normal->getContentSize());
    }
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selected, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The flag must change first, because the visibility update reads it.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::onChildContentSizeChanged(Node* child) {
    if (child == m_normal) {
        setContentSize(child->getContentSize());
    }
}

// Disabled outranks pressed: a pressed item that gets disabled shows its disabled image, or the
// normal one if there is none, and not the selected one.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    if (!isEnabled() && m_disabled != nullptr) {
        shown = m_disabled;
    } else if (isEnabled() && isSelected() && m_selected != nullptr) {
        shown = m_selected;
    }
    for (Node* image : {m_normal, m_selected, m_disabled}) {
        if (image != nullptr) {
            image->setVisible(image == shown);
        }
    }
}

} // namespace engine
