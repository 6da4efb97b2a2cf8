/*
 * Makes a text button from a caption of fixed size and names it after its unlocalised argument
 * text, while the press behaviour comes from the PostponedSoundItem base.
 */
#include "menus/frame/MenuItemFontSound.h"

#include "engine/render/Label.h"

MenuItemFontSound* MenuItemFontSound::create(const std::string& text, const Callback& callback) {
    auto* item = engine::createAutoreleased<MenuItemFontSound>(
        SoundItemSupport::CreateCaption(text, kFontSize), callback);
    if (item != nullptr) {
        item->setName(text);
    }
    return item;
}

MenuItemFontSound::MenuItemFontSound(engine::Node* label, const Callback& callback)
    : PostponedSoundItem<engine::MenuItemLabel>(label, callback) {}
