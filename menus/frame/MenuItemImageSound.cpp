/*
 * Makes a picture button without a caption from two image files, leaving sound and the delayed
 * action to the PostponedSoundItem base; the normal image's file name doubles as the node name, so
 * two buttons with the same picture share a name.
 */
#include "menus/frame/MenuItemImageSound.h"

#include "engine/render/Sprite.h"

MenuItemImageSound* MenuItemImageSound::create(const std::string& normalImage,
                                               const std::string& selectedImage, const Callback& callback) {
    auto* item = engine::createAutoreleased<MenuItemImageSound>(
        SoundItemSupport::CreateSpriteOrEmpty(normalImage),
        SoundItemSupport::CreateSpriteOrEmpty(selectedImage), callback);
    if (item != nullptr) {
        item->setName(normalImage);
    }
    return item;
}

MenuItemImageSound::MenuItemImageSound(engine::Node* normalImage, engine::Node* selectedImage,
                                       const Callback& callback)
    : PostponedSoundItem<engine::MenuItemSprite>(normalImage, selectedImage, nullptr, callback) {}
