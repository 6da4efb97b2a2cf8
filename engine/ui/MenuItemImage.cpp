/*
 * Loads image files into sprites and hands them to the sprite-based item, which does all the
 * showing and hiding. Only the normal picture is required at creation; the other two may end up
 * null.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/render/Sprite.h"

namespace engine {

namespace {

// The optional pictures: no name means none, and a missing file is reported by the cache.
Sprite* optionalSprite(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    // The normal picture is loaded first, so a failure returns before the other files are read or
    // an item is built.
    Sprite* normal = Sprite::create(normalFile);
    if (normal == nullptr) {
        return nullptr;
    }
    return createAutoreleased<MenuItemImage>(normal, optionalSprite(selectedFile),
                                             optionalSprite(disabledFile), std::move(callback));
}

bool MenuItemImage::setNormalImageFile(const std::string& file) {
    return replaceWithFile(file, &MenuItemSprite::setNormalImage);
}

bool MenuItemImage::setSelectedImageFile(const std::string& file) {
    return replaceWithFile(file, &MenuItemSprite::setSelectedImage);
}

bool MenuItemImage::setDisabledImageFile(const std::string& file) {
    return replaceWithFile(file, &MenuItemSprite::setDisabledImage);
}

// The setter is chosen by the three public methods. Loading comes before the call because the
// setters accept null and would then remove the current picture.
bool MenuItemImage::replaceWithFile(const std::string& file, void (MenuItemSprite::*setter)(Node*)) {
    Sprite* sprite = Sprite::create(file);
    if (sprite == nullptr) {
        return false;
    }
    (this->*setter)(sprite);
    return true;
}

} // namespace engine
