#pragma once

#include "engine/ui/MenuItemLabel.h"
#include "menus/frame/PostponedSoundItem.h"

#include <string>

// A text button that clicks and acts on the next frame.
class MenuItemFontSound : public PostponedSoundItem<engine::MenuItemLabel> {
public:
    static constexpr float kFontSize = 30.0f;

    static MenuItemFontSound* create(const std::string& text, const Callback& callback);

    MenuItemFontSound(engine::Node* label, const Callback& callback);
};
