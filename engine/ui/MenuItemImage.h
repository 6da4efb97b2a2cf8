#pragma once

#include "engine/ui/MenuItemSprite.h"

#include <string>

namespace engine {

// A menu item made of image files: the normal picture, the selected one shown while pressed and an
// optional disabled one. Empty or unloadable selected/disabled files fall back to the normal picture.
class MenuItemImage : public MenuItemSprite {
public:
    // nullptr when the normal image cannot be loaded.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback);
    using MenuItemSprite::MenuItemSprite;

    // Replace a picture at run time; false (and no change) when the file cannot be loaded.
    bool setNormalImageFile(const std::string& file);
    bool setSelectedImageFile(const std::string& file);
    bool setDisabledImageFile(const std::string& file);

private:
    bool replaceWithFile(const std::string& file, void (MenuItemSprite::*setter)(Node*));
};

} // namespace engine
