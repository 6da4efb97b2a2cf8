#pragma once

#include "engine/ui/MenuItemSprite.h"
#include "menus/frame/PostponedSoundItem.h"

#include <string>

// A picture button that clicks and acts on the next frame.
class MenuItemImageSound : public PostponedSoundItem<engine::MenuItemSprite> {
public:
    // Named after its normal image, so scripts can find it.
    static MenuItemImageSound* create(const std::string& normalImage, const std::string& selectedImage,
                                      const Callback& callback);

    MenuItemImageSound(engine::Node* normalImage, engine::Node* selectedImage, const Callback& callback);
};
